// The division-free convergence test against the measure itself: whether
// the measure is below the tolerance, decided the same way on both sides of
// every edge of the band.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "turbchannel/convergence_measure.hpp"

namespace turbchannel {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double tolerance = convergenceTolerance;

// N = 3: nodes 1 and 2, every value 1 and unchanged but u at node 2.
ChannelState oneChange(double newValue, double oldValue) {
  ChannelState state{};
  state.gridCount = 3;
  for (std::int32_t j = 1; j <= 2; ++j) {
    state.u[j] = state.uOld[j] = state.k[j] = state.kOld[j] = state.eps[j] = state.epsOld[j] = 1.0;
  }
  state.u[2] = newValue;
  state.uOld[2] = oldValue;
  return state;
}

void expectSameVerdict(double newValue, double oldValue) {
  const ChannelState state = oneChange(newValue, oldValue);
  EXPECT_EQ(changeBelowTolerance(state), largestRelativeChange(state) < tolerance)
      << std::hexfloat << "new " << newValue << ", old " << oldValue;
}

struct BandCase {
  const char *name;
  double newValue;
  double oldValue;
};

void PrintTo(const BandCase &c, std::ostream *os) { *os << c.name; }

class OutsideTheBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(OutsideTheBand, AgreesWithTheMeasure) { expectSameVerdict(GetParam().newValue, GetParam().oldValue); }

INSTANTIATE_TEST_SUITE_P(Cases, OutsideTheBand,
                         ::testing::Values(BandCase{"Unchanged", 3.0, 3.0}, BandCase{"LargeChange", 2.0, 1.0},
                                           BandCase{"NewNaN", nan, 1.0}, BandCase{"OldNaN", 1.0, nan},
                                           BandCase{"BothZero", 0.0, 0.0}, BandCase{"OldZeroNewNot", 1e-300, 0.0},
                                           BandCase{"OldNegative", -3.0, -1.0}, BandCase{"OldInfinite", 1.0, infinity},
                                           BandCase{"NewInfinite", infinity, 1.0},
                                           BandCase{"OldTinyBelowTheRange", 2e-300, 1e-300},
                                           BandCase{"OldTinyChangeBelow", 1e-300 * (1 + 1e-6), 1e-300},
                                           BandCase{"OldHugeAboveTheRange", 1e300 * (1 + 1e-6), 1e300},
                                           BandCase{"OldSubnormal", 1e-310, 2e-310},
                                           BandCase{"OldAtTheLowerEdge", 1e-290 * (1 + 2e-5), 1e-290},
                                           BandCase{"OldAtTheUpperEdge", 1e290 * (1 + 5e-6), 1e290}),
                         [](const auto &info) { return std::string(info.param.name); });

// Around the tolerance: new values a few steps of the last bit either side
// of old (1 + T), where the quotient crosses T, for olds across the range
// and at its ends; each side of both band products is met.
class NearTheTolerance : public ::testing::TestWithParam<double> {};

TEST_P(NearTheTolerance, AgreesWithTheMeasureStepByStep) {
  const double oldValue = GetParam();
  for (const double sign : {1.0, -1.0}) {
    const double centre = oldValue + sign * (oldValue * tolerance);
    double below = centre;
    double above = centre;
    for (int step = 0; step < 64; ++step) {
      expectSameVerdict(below, oldValue);
      expectSameVerdict(above, oldValue);
      below = std::nextafter(below, -infinity);
      above = std::nextafter(above, infinity);
    }
  }
  // Right at the band's products, one of which must take the division.
  for (const double factor : {1.0 - 1e-12, 1.0 + 1e-12, 1.0 - 2e-12, 1.0 + 2e-12}) {
    expectSameVerdict(oldValue + oldValue * (tolerance * factor), oldValue);
  }
}

INSTANTIATE_TEST_SUITE_P(Olds, NearTheTolerance,
                         ::testing::Values(1e-290, 3.7e-200, 1e-5, 0.7, 1.0, 16.513, 3.0e5, 1e200, 1e290),
                         [](const auto &info) { return "Old" + std::to_string(info.index); });

} // namespace
} // namespace turbchannel
