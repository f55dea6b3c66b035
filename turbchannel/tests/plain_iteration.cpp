#include "plain_iteration.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "turbchannel/convergence_measure.hpp"
#include "turbchannel/eddy_viscosity.hpp"
#include "turbchannel/run_driver.hpp"
#include "turbchannel/wall_functions.hpp"

namespace turbchannel::plain {
namespace {

constexpr double sqrtCMu = 0.3;
constexpr double sqrtCMuKappa = 0.126;

double nextFrictionVelocity(double t, double uP, double yP, double nu) {
  return std::sqrt((t * (kappa * uP)) / std::log((t * (logLawE * yP)) / nu));
}

double relativeStep(double oldValue, double newValue) { return std::fabs(newValue - oldValue) / newValue; }

FrictionVelocities frictionVelocities(double uLower, double yLower, double uUpper, double yUpper, double nu) {
  double tL = frictionVelocityGuess;
  double tU = frictionVelocityGuess;
  double m = 0.0;
  std::int32_t pass = 1;
  while (true) {
    const double nextL = nextFrictionVelocity(tL, uLower, yLower, nu);
    const double nextU = nextFrictionVelocity(tU, uUpper, yUpper, nu);
    const double stepL = relativeStep(tL, nextL);
    const double stepU = relativeStep(tU, nextU);
    if (stepL > m) {
      m = stepL;
    }
    if (stepU > m) {
      m = stepU;
    }
    tL = nextL;
    tU = nextU;
    if (m < frictionVelocityTolerance || pass + 1 > maxFrictionVelocityPasses) {
      return {tL, tU, pass};
    }
    ++pass;
  }
}

} // namespace

void applyWallFunctions(ChannelState &state) {
  const std::int32_t top = state.gridCount - 1;
  const double nu = state.nu;
  const double yL = state.y[1] + 1.0;
  const double yU = 1.0 - state.y[top];
  const FrictionVelocities t = frictionVelocities(state.u[1], yL, state.u[top], yU, nu);
  const double tL = t.lower;
  const double tU = t.upper;
  state.u[1] = (tL / kappa) * std::log(((logLawE * yL) * tL) / nu);
  state.u[top] = (tU / kappa) * std::log(((logLawE * yU) * tU) / nu);
  state.k[1] = (tL * tL) / sqrtCMu;
  state.k[top] = (tU * tU) / sqrtCMu;
  if (state.model == KEpsilon) {
    state.eps[1] = ((tL * (tL * tL)) / kappa) / yL;
    state.eps[top] = ((tU * (tU * tU)) / kappa) / yU;
  } else if (state.model == KOmega) {
    state.omega[1] = (tL / sqrtCMuKappa) / yL;
    state.omega[top] = (tU / sqrtCMuKappa) / yU;
  }
}

namespace {

void saveProfiles(ChannelState &state) {
  for (std::int32_t j = 1; j <= state.gridCount; ++j) {
    state.uOld[j] = state.u[j];
    state.kOld[j] = state.k[j];
    state.epsOld[j] = state.eps[j];
  }
}

void setTurbulentFaces(const ChannelState &state, double sigma, std::int32_t j, EquationCoefficients &c) {
  const double nu = state.nu;
  const auto &nut = state.nut;
  c.aE[j] = (2.0 * nu + nut[j + 1] / sigma + nut[j] / sigma) * 0.5 / state.dy;
  c.aW[j] = (2.0 * nu + nut[j] / sigma + nut[j - 1] / sigma) * 0.5 / state.dy;
}

double solveNode(const EquationCoefficients &c, const NodeArray &phi, std::int32_t j) {
  return (c.source[j] + c.aE[j] * phi[j + 1] + c.aW[j] * phi[j - 1]) / c.aP[j];
}

void setVelocityCoefficients(ChannelState &state) {
  const double nu = state.nu;
  const auto &nut = state.nut;
  EquationCoefficients &c = state.uCoefficients;
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    c.aE[j] = ((nu + nut[j]) + (nu + nut[j + 1])) * 0.5 / state.dy;
    c.aW[j] = ((nu + nut[j - 1]) + (nu + nut[j])) * 0.5 / state.dy;
    c.aP[j] = c.aE[j] + c.aW[j];
    c.source[j] = -(state.dy * state.dpdx);
  }
}

void sweepKEpsilon(ChannelState &state) {
  const ModelConstants &m = state.constants;
  const double dy = state.dy;
  EquationCoefficients &ck = state.kCoefficients;
  EquationCoefficients &ce = state.epsCoefficients;
  auto &k = state.k;
  auto &eps = state.eps;
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    setTurbulentFaces(state, m.sigmaK, j, ck);
    ck.aP[j] = (ck.aE[j] + ck.aW[j]) + dy * eps[j] / k[j];
    ck.source[j] = dy * state.uv[j] * state.dudy[j];
    k[j] = solveNode(ck, k, j);
    setTurbulentFaces(state, m.sigmaEps, j, ce);
    ce.aP[j] = (ce.aE[j] + ce.aW[j]) + m.c2Eps * dy * eps[j] / k[j];
    ce.source[j] = eps[j] * m.c1Eps * dy * state.uv[j] * state.dudy[j] / k[j];
    eps[j] = solveNode(ce, eps, j);
  }
}

void sweepKOmega(ChannelState &state) {
  const ModelConstants &m = state.constants;
  const double dy = state.dy;
  EquationCoefficients &ck = state.kCoefficients;
  EquationCoefficients &co = state.omegaCoefficients;
  auto &k = state.k;
  auto &omega = state.omega;
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    setTurbulentFaces(state, m.sigmaK, j, ck);
    ck.aP[j] = (ck.aE[j] + ck.aW[j]) + m.cMu * dy * omega[j];
    ck.source[j] = dy * state.uv[j] * state.dudy[j];
    k[j] = solveNode(ck, k, j);
    setTurbulentFaces(state, m.sigmaOmega, j, co);
    co.aP[j] = (co.aE[j] + co.aW[j]) + m.betaOmega * dy * omega[j];
    co.source[j] = omega[j] * m.alphaOmega * dy * state.uv[j] * state.dudy[j] / k[j];
    omega[j] = solveNode(co, omega, j);
  }
}

void sweepVelocity(ChannelState &state) {
  const EquationCoefficients &c = state.uCoefficients;
  auto &u = state.u;
  for (std::int32_t j = 2; j <= state.gridCount - 2; ++j) {
    u[j] = (c.aE[j] * u[j + 1] + c.source[j] + c.aW[j] * u[j - 1]) / c.aP[j];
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
    }
    sweepVelocity(state);
  }
  plain::applyWallFunctions(state);
}

namespace {

// A new value that is not a number makes the measure infinite.
void include(double &m, double newValue, double oldValue) {
  if (std::isnan(newValue)) {
    m = std::numeric_limits<double>::infinity();
    return;
  }
  const double candidate = std::fabs(newValue - oldValue) / oldValue;
  if (candidate > m) {
    m = candidate;
  }
}

} // namespace

double largestRelativeChange(const ChannelState &state) {
  double m = residualFloor;
  for (std::int32_t j = 1; j <= state.gridCount - 1; ++j) {
    include(m, state.u[j], state.uOld[j]);
    include(m, state.k[j], state.kOld[j]);
    include(m, state.eps[j], state.epsOld[j]);
  }
  return m;
}

double runIteration(ChannelState &state) {
  // The eddy-viscosity update is the plain one already.
  updateEddyViscosity(state);
  plain::solveTransportStep(state);
  return plain::largestRelativeChange(state);
}

std::int32_t iterateUntilConverged(ChannelState &state) {
  for (std::int32_t iteration = 1; iteration <= state.maxIterations; ++iteration) {
    if (plain::runIteration(state) < convergenceTolerance) {
      return iteration;
    }
  }
  return 0;
}

} // namespace turbchannel::plain
