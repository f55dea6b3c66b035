#include "turbchannel/convergence_measure.hpp"

#include <cmath>
#include <limits>

namespace turbchannel {
namespace {

// The divisor is the old value itself: a negative old value gives a negative
// ratio, which never raises the measure.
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

// The band of the division-free test. With T the tolerance, L = T (1 - 1e-12)
// and H = T (1 + 1e-12) (each within a rounding of that product), u = 2^-53,
// and old between oldInBandMin and oldInBandMax, so that old L and old H are
// normal and finite (between 1e-295 and 1e286) and round with a relative
// error of at most u:
// - d <= fl(old L) gives d / old <= T (1 - 1e-12) (1 + u)^2 < T (1 - 2^-52),
//   which is below the double next below T, so the rounded quotient is at
//   most that double: strictly below T.
// - d >= fl(old H) gives d / old >= T (1 + 1e-12) (1 - u)^2 > T, so the
//   rounded quotient is at least T (T is a double and rounding is monotone).
// A d read as zero (subnormal, with subnormal operands read as zero) passes
// the first test and its quotient is 0 alike. Everything else (old outside the
// range, old <= 0, NaN or infinite, and d between the two products or NaN)
// takes the division.
constexpr double belowFactor = convergenceTolerance * (1.0 - 1e-12);
constexpr double notBelowFactor = convergenceTolerance * (1.0 + 1e-12);
constexpr double oldInBandMin = 1e-290;
constexpr double oldInBandMax = 1e290;

// Whether this candidate leaves a running maximum below T when it was below
// T: a new value that is not a number makes the measure infinite; a quotient
// that is not a number (0 / 0) leaves it unchanged.
bool candidateBelow(double newValue, double oldValue) {
  if (std::isnan(newValue)) {
    return false;
  }
  const double d = std::fabs(newValue - oldValue);
  if (oldValue >= oldInBandMin && oldValue <= oldInBandMax) {
    if (d <= oldValue * belowFactor) {
      return true;
    }
    if (d >= oldValue * notBelowFactor) {
      return false;
    }
  }
  return !(d / oldValue >= convergenceTolerance);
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

// The running maximum starts at the floor, below T, and never falls; it ends
// at T or above exactly when some candidate is T or above (no quotient above
// the maximum so far is skipped, and one at or below it leaves it at T or
// above already) or some new value is not a number. So the measure is below
// T exactly when every candidate is, in any order.
bool changeBelowTolerance(const ChannelState &state) {
  static_assert(residualFloor < convergenceTolerance);
  for (std::int32_t j = 1; j <= state.gridCount - 1; ++j) {
    if (!candidateBelow(state.u[j], state.uOld[j]) || !candidateBelow(state.k[j], state.kOld[j]) ||
        !candidateBelow(state.eps[j], state.epsOld[j])) {
      return false;
    }
  }
  return true;
}

} // namespace turbchannel
