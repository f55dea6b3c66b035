#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "change_measure.hpp"
#include "shearprofile/initial_profiles.hpp"
#include "shearprofile/run_driver.hpp"
#include "shearprofile/sweep_loop.hpp"

namespace {

using namespace shearprofile;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

bool sameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

struct FoldCase {
  const char *name;
  double maximum, r, expected;
};

void PrintTo(const FoldCase &c, std::ostream *os) { *os << c.name; }

class FoldRelativeChange : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldRelativeChange, KeepsNumbersAndDropsNaNMaximum) {
  const FoldCase &c = GetParam();
  const double folded = foldRelativeChange(c.maximum, c.r);
  EXPECT_TRUE(sameValue(folded, c.expected)) << "fold(" << c.maximum << ", " << c.r << ") gave " << folded;
}

INSTANTIATE_TEST_SUITE_P(ChangeMeasure, FoldRelativeChange,
                         ::testing::Values(FoldCase{"LargerChangeReplacesZero", 0.0, 0.5, 0.5},
                                           FoldCase{"SmallerChangeKeepsMaximum", 0.5, 0.25, 0.5},
                                           FoldCase{"NaNChangeKeepsNumber", 0.5, nan, 0.5},
                                           FoldCase{"NaNChangeKeepsZero", 0.0, nan, 0.0},
                                           FoldCase{"NaNMaximumGivesWayToNumber", nan, 0.25, 0.25},
                                           FoldCase{"NaNMaximumGivesWayToZero", nan, 0.0, 0.0},
                                           FoldCase{"NaNAfterNaNStaysNaN", nan, nan, nan},
                                           FoldCase{"InfinityReplacesNumber", 0.5, inf, inf}),
                         [](const ::testing::TestParamInfo<FoldCase> &info) { return std::string(info.param.name); });

// Contrived profiles: every cell was 1 and is now `base` (1: unchanged, r = 0),
// except the cells listed. 0/0 and NaN cells give a NaN r.
struct Change {
  std::int32_t cell;
  double now, before;
};

struct ProfileChangeCase {
  const char *name;
  double base;
  std::vector<Change> changes;
  double expected;
};

void PrintTo(const ProfileChangeCase &c, std::ostream *os) { *os << c.name; }

class LargestRelativeChange : public ::testing::TestWithParam<ProfileChangeCase> {};

TEST_P(LargestRelativeChange, OverTheProfile) {
  const ProfileChangeCase &c = GetParam();
  static ProfileState state;
  for (std::int32_t i = 1; i <= lastNode; ++i) {
    state.uCell[i] = c.base;
    state.uCellPrev[i] = 1.0;
  }
  for (const Change &change : c.changes) {
    state.uCell[change.cell] = change.now;
    state.uCellPrev[change.cell] = change.before;
  }
  const double measured = largestRelativeChange(state);
  EXPECT_TRUE(sameValue(measured, c.expected)) << measured;
}

INSTANTIATE_TEST_SUITE_P(
    ChangeMeasure, LargestRelativeChange,
    ::testing::Values(ProfileChangeCase{"Unchanged", 1.0, {}, 0.0},
                      ProfileChangeCase{"LargestOfTwo", 1.0, {{10, 2.0, 1.0}, {20, 4.0, 1.0}}, 0.75},
                      ProfileChangeCase{"RelativeToTheNewValue", 1.0, {{lastNode, 0.5, 1.0}}, 1.0},
                      ProfileChangeCase{"NaNAfterANumber", 1.0, {{10, 2.0, 1.0}, {400, 0.0, 0.0}}, 0.5},
                      ProfileChangeCase{"NaNBeforeANumber", 1.0, {{1, nan, 1.0}, {300, 4.0, 1.0}}, 0.75},
                      ProfileChangeCase{"AllNaNNeverReplacesTheInitialZero", nan, {}, 0.0},
                      ProfileChangeCase{"ACellGoneToZero", 1.0, {{250, 0.0, 1.0}}, inf}),
    [](const ::testing::TestParamInfo<ProfileChangeCase> &info) { return std::string(info.param.name); });

// One run to convergence in process, shared by the stop tests.
class SweepLoop : public ::testing::Test {
protected:
  static void SetUpTestSuite() { solveProfiles(converged); }
  static inline ProfileState converged;
  static inline ProfileState state;
};

TEST_F(SweepLoop, ConvergesAtTheKnownSweep) {
  EXPECT_EQ(converged.sweepCount, 84642);
  EXPECT_LT(converged.maxRelChange, sweepTolerance);
}

struct LimitCase {
  const char *name;
  bool fromConverged;
  std::int32_t limit, expectedCount;
  bool expectConverged;
};

void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.name; }

class SweepLimit : public SweepLoop, public ::testing::WithParamInterface<LimitCase> {};

// The count of an exhausted run is one past the limit; a run that converges
// at the very sweep of the limit reports that sweep.
TEST_P(SweepLimit, CountsOnePastWhenReached) {
  const LimitCase &c = GetParam();
  if (c.fromConverged) {
    state = converged;
  } else {
    initialiseProfiles(state);
  }
  runSweeps(state, c.limit);
  EXPECT_EQ(state.sweepCount, c.expectedCount);
  EXPECT_EQ(state.maxRelChange < sweepTolerance, c.expectConverged) << state.maxRelChange;
}

INSTANTIATE_TEST_SUITE_P(SweepLoop, SweepLimit,
                         ::testing::Values(LimitCase{"OneSweepFromStart", false, 1, 2, false},
                                           LimitCase{"ThousandSweepsFromStart", false, 1000, 1001, false},
                                           LimitCase{"LimitOneFromConverged", true, 1, 1, true},
                                           LimitCase{"LimitFiveFromConverged", true, 5, 1, true}),
                         [](const ::testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

// The measure starts at zero and a NaN r never replaces a number, so a
// profile gone to NaN everywhere measures zero and ends the loop as if
// converged; only a finite or infinite change keeps it running.
TEST_F(SweepLoop, ProfileGoneToNaNEndsAtOnce) {
  initialiseProfiles(state);
  for (std::int32_t i = 1; i <= lastNode; ++i) {
    state.uCell[i] = inf;
  }
  runSweeps(state, 3);
  EXPECT_EQ(state.sweepCount, 1);
  EXPECT_EQ(state.maxRelChange, 0.0);
  EXPECT_TRUE(std::isnan(state.uCell[lastNode]));
}

} // namespace
