#include "turbchannel/transport_sweep.hpp"

#include "turbchannel/wall_functions.hpp"

namespace turbchannel {
namespace {

// Two doubles in one vector register: the two divisions by the new k[j] of
// the eps equation go through the divider together. Each lane is the same
// IEEE operation as its scalar form, so the bits are those of two scalar
// divisions.
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));

void saveProfiles(ChannelState &state) {
  for (std::int32_t j = 1; j <= state.gridCount; ++j) {
    state.uOld[j] = state.u[j];
    state.kOld[j] = state.k[j];
    state.epsOld[j] = state.eps[j];
  }
}

// nut / sigma for the closures' turbulent Prandtl numbers: a sigma of exactly
// 1 needs no division and one of exactly 0.5 is the exact multiplication by 2.
// Both give the quotient's bits: x / 1 and x / 0.5 have an exactly
// representable result (2x overflows exactly when x / 0.5 does), a NaN passes
// through either unchanged, and with subnormal operands read as zero both
// give the zero of x's sign (every value of a run is zero or normal anyway,
// its arithmetic flushing subnormal results to zero).
enum class SigmaKind { One, Half, General };

SigmaKind kindOf(double sigma) {
  if (sigma == 1.0) {
    return SigmaKind::One;
  }
  if (sigma == 0.5) {
    return SigmaKind::Half;
  }
  return SigmaKind::General;
}

double turbulentTerm(double nut, double sigma, SigmaKind kind) {
  switch (kind) {
  case SigmaKind::One:
    return nut;
  case SigmaKind::Half:
    return nut * 2.0;
  case SigmaKind::General:
    break;
  }
  return nut / sigma;
}

// Face coefficient of a turbulence quantity between a node and the one above
// it: the mean of the two nodes' nu + nut / sigma over the spacing, summed as
// 2 nu + (upper node's term) + (lower node's term). The lower face of node j
// is the upper face of node j-1 term for term, so each face is formed once
// and serves both nodes with the same bits.
double turbulentFace(double twoNu, double upperTerm, double lowerTerm, double dy) {
  return (twoNu + upperTerm + lowerTerm) * 0.5 / dy;
}

// The velocity's face between a node and the one above it, summed as
// (nu + nut) of the lower node plus that of the upper one.
double velocityFace(double nu, double nutLower, double nutUpper, double dy) {
  return ((nu + nutLower) + (nu + nutUpper)) * 0.5 / dy;
}

// Solves node j of phi against the latest neighbours: the new value below,
// the one from before the step above.
double solveNode(double source, double aE, double aW, const NodeArray &phi, std::int32_t j, double aP) {
  return (source + aE * phi[j + 1] + aW * phi[j - 1]) / aP;
}

// The velocity equation in its own written order (upper neighbour first).
double solveVelocityNode(const EquationCoefficients &c, const NodeArray &u, std::int32_t j) {
  return (c.aE[j] * u[j + 1] + c.source[j] + c.aW[j] * u[j - 1]) / c.aP[j];
}

// The velocity coefficients of every node. The imposed pressure gradient
// drives the flow.
void setVelocityCoefficients(ChannelState &state) {
  const double nu = state.nu;
  const double dy = state.dy;
  const auto &nut = state.nut;
  EquationCoefficients &c = state.uCoefficients;
  const double source = -(dy * state.dpdx);
  double below = velocityFace(nu, nut[1], nut[2], dy);
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    const double above = velocityFace(nu, nut[j], nut[j + 1], dy);
    c.aE[j] = above;
    c.aW[j] = below;
    c.aP[j] = above + below;
    c.source[j] = source;
    below = above;
  }
}

// Why the velocity may be swept in the loop of k and eps: within one step
// the velocity equation reads only u and its own coefficients (from nut,
// fixed for the step, all formed before the loop), and the turbulence
// equations never read u (their production uses uv and dudy of the start of
// the iteration). So node j of u can be solved right after node j of k and
// eps or omega: every operation keeps its operands and its grouping, only the
// moment it runs changes, and the three division chains (k, eps or omega, u)
// overlap in the processor.

// Walking up the nodes, the faces of one turbulence quantity: nut / sigma of
// the node to be set next, and that node's lower face.
struct FaceWalk {
  double termHere = 0.0;
  double below = 0.0;
};

struct TurbulentFaces {
  double sigma;
  SigmaKind kind;
  FaceWalk walk;
};

TurbulentFaces startFaces(const ChannelState &state, double sigma) {
  const SigmaKind kind = kindOf(sigma);
  const double termHere = turbulentTerm(state.nut[2], sigma, kind);
  const double below = turbulentFace(2.0 * state.nu, termHere, turbulentTerm(state.nut[1], sigma, kind), state.dy);
  return {sigma, kind, {termHere, below}};
}

// Sets aE and aW of node j; the nodes come in ascending order from 2.
void setTurbulentFaces(const ChannelState &state, std::int32_t j, TurbulentFaces &faces, EquationCoefficients &c) {
  const double termAbove = turbulentTerm(state.nut[j + 1], faces.sigma, faces.kind);
  const double above = turbulentFace(2.0 * state.nu, termAbove, faces.walk.termHere, state.dy);
  c.aE[j] = above;
  c.aW[j] = faces.walk.below;
  faces.walk = {termAbove, above};
}

// Destruction terms are linearised into aP with the latest values, never
// subtracted in the source, so every update is a ratio of non-negative terms
// and k, eps, omega stay positive.
void sweepKEpsilon(ChannelState &state) {
  const ModelConstants &m = state.constants;
  const double dy = state.dy;
  EquationCoefficients &ck = state.kCoefficients;
  EquationCoefficients &ce = state.epsCoefficients;
  const EquationCoefficients &cu = state.uCoefficients;
  auto &k = state.k;
  auto &eps = state.eps;
  auto &u = state.u;
  TurbulentFaces kFaces = startFaces(state, m.sigmaK);
  TurbulentFaces epsFaces = startFaces(state, m.sigmaEps);
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    setTurbulentFaces(state, j, kFaces, ck);
    ck.aP[j] = (ck.aE[j] + ck.aW[j]) + dy * eps[j] / k[j];
    ck.source[j] = dy * state.uv[j] * state.dudy[j];
    const double kNew = solveNode(ck.source[j], ck.aE[j], ck.aW[j], k, j, ck.aP[j]);
    k[j] = kNew;

    // eps[j] is still the value from before the step, k[j] the one just solved.
    setTurbulentFaces(state, j, epsFaces, ce);
    const DoublePair numerators{m.c2Eps * dy * eps[j], eps[j] * m.c1Eps * dy * state.uv[j] * state.dudy[j]};
    const DoublePair quotients = numerators / DoublePair{kNew, kNew};
    ce.aP[j] = (ce.aE[j] + ce.aW[j]) + quotients[0];
    ce.source[j] = quotients[1];
    eps[j] = solveNode(ce.source[j], ce.aE[j], ce.aW[j], eps, j, ce.aP[j]);

    u[j] = solveVelocityNode(cu, u, j);
  }
}

void sweepKOmega(ChannelState &state) {
  const ModelConstants &m = state.constants;
  const double dy = state.dy;
  EquationCoefficients &ck = state.kCoefficients;
  EquationCoefficients &co = state.omegaCoefficients;
  const EquationCoefficients &cu = state.uCoefficients;
  auto &k = state.k;
  auto &omega = state.omega;
  auto &u = state.u;
  TurbulentFaces kFaces = startFaces(state, m.sigmaK);
  TurbulentFaces omegaFaces = startFaces(state, m.sigmaOmega);
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    setTurbulentFaces(state, j, kFaces, ck);
    ck.aP[j] = (ck.aE[j] + ck.aW[j]) + m.cMu * dy * omega[j];
    ck.source[j] = dy * state.uv[j] * state.dudy[j];
    k[j] = solveNode(ck.source[j], ck.aE[j], ck.aW[j], k, j, ck.aP[j]);

    // omega[j] is still the value from before the step, k[j] the one just solved.
    setTurbulentFaces(state, j, omegaFaces, co);
    co.aP[j] = (co.aE[j] + co.aW[j]) + m.betaOmega * dy * omega[j];
    co.source[j] = omega[j] * m.alphaOmega * dy * state.uv[j] * state.dudy[j] / k[j];
    omega[j] = solveNode(co.source[j], co.aE[j], co.aW[j], omega, j, co.aP[j]);

    u[j] = solveVelocityNode(cu, u, j);
  }
}

// Without a closure only the velocity is swept.
void sweepVelocity(ChannelState &state) {
  const EquationCoefficients &c = state.uCoefficients;
  auto &u = state.u;
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    u[j] = solveVelocityNode(c, u, j);
  }
}

} // namespace

void solveTransportStep(ChannelState &state) {
  saveProfiles(state);
  if (state.gridCount - 2 >= 2) {
    setVelocityCoefficients(state);
    if (state.model == KEpsilon) {
      sweepKEpsilon(state);
    } else if (state.model == KOmega) {
      sweepKOmega(state);
    } else {
      sweepVelocity(state);
    }
  }
  applyWallFunctions(state);
}

} // namespace turbchannel
