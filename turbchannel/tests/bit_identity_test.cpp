// The program's iteration loop against the plain one (each formula once, in
// its written order, one sweep after another, no search for a repeat): the
// same iteration count and the same state to the last bit, for converging
// runs, runs that fall into a cycle and runs that never settle.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <tuple>

#include "plain_iteration.hpp"
#include "turbchannel/floating_point_mode.hpp"
#include "turbchannel/run_driver.hpp"
#include "turbchannel/run_setup.hpp"

namespace turbchannel {
namespace {

// The program's arithmetic mode, confined to a thread of its own.
template <typename Body> void inProgramMode(Body body) {
  std::thread worker([&body] {
    enableFlushToZero();
    body();
  });
  worker.join();
}

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// Every array of the two states, bit for bit: the profiles, the derived
// fields, the saved profiles and the working coefficients of the last step.
// (The wall-function memo and the cycle search exist in the program's loop
// only.)
void expectSameState(const ChannelState &plain, const ChannelState &fast) {
  const auto same = [](const char *name, std::span<const double> a, std::span<const double> b) {
    for (std::size_t j = 0; j < a.size(); ++j) {
      if (bitsOf(a[j]) != bitsOf(b[j])) {
        ADD_FAILURE() << name << "[" << j << "]: plain " << a[j] << ", program " << b[j];
        return;
      }
    }
  };
  same("u", plain.u, fast.u);
  same("k", plain.k, fast.k);
  same("eps", plain.eps, fast.eps);
  same("omega", plain.omega, fast.omega);
  same("nut", plain.nut, fast.nut);
  same("uv", plain.uv, fast.uv);
  same("dudy", plain.dudy, fast.dudy);
  same("uOld", plain.uOld, fast.uOld);
  same("kOld", plain.kOld, fast.kOld);
  same("epsOld", plain.epsOld, fast.epsOld);
  const auto sameSet = [&same](const char *name, const EquationCoefficients &a, const EquationCoefficients &b) {
    same((std::string(name) + ".aP").c_str(), a.aP, b.aP);
    same((std::string(name) + ".aE").c_str(), a.aE, b.aE);
    same((std::string(name) + ".aW").c_str(), a.aW, b.aW);
    same((std::string(name) + ".source").c_str(), a.source, b.source);
  };
  sameSet("uCoefficients", plain.uCoefficients, fast.uCoefficients);
  sameSet("kCoefficients", plain.kCoefficients, fast.kCoefficients);
  sameSet("epsCoefficients", plain.epsCoefficients, fast.epsCoefficients);
  sameSet("omegaCoefficients", plain.omegaCoefficients, fast.omegaCoefficients);
}

struct LoopCase {
  std::int32_t model;
  std::int32_t gridCount;
  double reynolds;
  std::int32_t limit;
};

void expectSameRun(const LoopCase &c) {
  inProgramMode([&c] {
    static ChannelState plainState{};
    static ChannelState fastState{};
    setupRun(plainState, c.model, c.gridCount, c.reynolds);
    setupRun(fastState, c.model, c.gridCount, c.reynolds);
    plainState.maxIterations = c.limit;
    fastState.maxIterations = c.limit;
    EXPECT_EQ(iterateUntilConverged(fastState), plain::iterateUntilConverged(plainState));
    expectSameState(plainState, fastState);
  });
}

std::string modelName(std::int32_t model) {
  return model == KEpsilon ? "KEpsilon" : model == KOmega ? "KOmega" : "NoClosure" + std::to_string(model);
}

// The grid: both closures and a model number without one, N from the
// smallest with an interior node to the largest, Re from 150 to 20000. With
// an iteration limit of 5000 (500000 would cost the plain loop seconds per
// case, far more under the sanitizers) it holds every kind of run: all
// N = 101 runs converge within it, k-epsilon with N = 4 falls into cycles
// of 2 to 6 iterations within 40, N = 5 and 6 into longer ones (a period of
// 160 found after 1183 iterations, others found only beyond the limit), and
// k-epsilon with N = 8 at Re = 5000 and 20000 never repeats.
constexpr std::int32_t gridLimit = 5000;

std::string gridCaseName(const ::testing::TestParamInfo<std::tuple<std::int32_t, std::int32_t, double>> &info) {
  const auto [model, gridCount, reynolds] = info.param;
  return modelName(model) + "N" + std::to_string(gridCount) + "Re" + std::to_string(static_cast<int>(reynolds));
}

class Grid : public ::testing::TestWithParam<std::tuple<std::int32_t, std::int32_t, double>> {};

TEST_P(Grid, MatchesThePlainLoop) {
  const auto [model, gridCount, reynolds] = GetParam();
  expectSameRun({model, gridCount, reynolds, gridLimit});
}

INSTANTIATE_TEST_SUITE_P(Runs, Grid,
                         ::testing::Combine(::testing::Values(KEpsilon, KOmega, 2),
                                            ::testing::Values(4, 5, 6, 8, 11, 41, 101),
                                            ::testing::Values(150.0, 1000.0, 5000.0, 20000.0)),
                         gridCaseName);

// k-epsilon, N = 4, Re = 1000 repeats with period 4, first seen after
// iteration 35. Limits around that point end the run at each phase of the
// cycle: before the repeat is seen, exactly on it, and 1 to 3 iterations on.
struct LimitCase {
  const char *name;
  LoopCase run;
};

void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.name; }

class LimitAroundARepeat : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitAroundARepeat, MatchesThePlainLoop) { expectSameRun(GetParam().run); }

INSTANTIATE_TEST_SUITE_P(Limits, LimitAroundARepeat,
                         ::testing::Values(LimitCase{"BeforeTheRepeat", {KEpsilon, 4, 1000.0, 34}},
                                           LimitCase{"OnTheRepeat", {KEpsilon, 4, 1000.0, 35}},
                                           LimitCase{"OneOn", {KEpsilon, 4, 1000.0, 36}},
                                           LimitCase{"TwoOn", {KEpsilon, 4, 1000.0, 37}},
                                           LimitCase{"ThreeOn", {KEpsilon, 4, 1000.0, 38}},
                                           LimitCase{"FullPeriodOn", {KEpsilon, 4, 1000.0, 39}},
                                           // Period 160 after 1183 iterations.
                                           LimitCase{"LongPeriod", {KEpsilon, 5, 5000.0, 1500}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Runs that fall into a cycle, at the real limit of 500000 iterations: the
// state the plain loop leaves after all of them (computed once, seconds per
// run), to the last bit. Node, u, k, eps (k-epsilon) or omega (k-omega), uv.
struct NodeGolden {
  std::int32_t node;
  double u, k, dissipation, uv;
};

constexpr NodeGolden kEpsilonFourRe1000[]{
    {1, 0x1.0834f15515522p+4, 0x1.b95307a5bbabbp+1, 0x1.90c0369711ee1p+4, 0x1.0cf2b37a5d052p-1},
    {2, 0x1.6bfceff31ab6ep+4, 0x1.6708f7a2991cbp+1, 0x1.8df0ef331605ap+4, 0x0p+0},
    {3, 0x1.0834f15515522p+4, 0x1.b95307a5bbabbp+1, 0x1.90c0369711ee1p+4, -0x1.0cf2b37a5d052p-1},
};

constexpr NodeGolden kEpsilonSixRe1000[]{
    {1, 0x1.0834f15515522p+4, 0x1.b95307a5bbabbp+1, 0x1.90c0369711ee1p+4, 0x1.d0fb8cf79cp-2},
    {2, 0x1.5b710b6fb797dp+4, 0x1.cd24b3bf65e74p+0, 0x1.eb508ea70c2e1p+1, 0x1.19c960a776f85p-1},
    {3, 0x1.69da2b92123bdp+4, 0x1.4fb8434dd3645p+0, 0x1.76159085934f7p+1, 0x1.48f6e237f68a2p-7},
    {4, 0x1.587429f020f28p+4, 0x1.f02ad67a606e4p+0, 0x1.0788c849635e8p+2, -0x1.194136e30fac1p-1},
    {5, 0x1.0834f15515522p+4, 0x1.b95307a5bbabbp+1, 0x1.90c0369711ee1p+4, -0x1.d8f22b8596306p-2},
};

constexpr NodeGolden kOmegaSixRe20000[]{
    {1, 0x1.0834f1551552dp+4, 0x1.b95307a5bbad9p+1, 0x1.93958712836fbp+10, 0x1.fee2ce4a8a99cp-4},
    {2, 0x1.396776a3b1e3cp+5, 0x1.65445c954f48ap+1, 0x1.2ab2122d8d705p+7, 0x1.b451350a87c2dp+0},
    {3, 0x1.4462a40cedb5bp+5, 0x1.27bc97be8ca8ap+0, 0x1.bc0260f86e0c2p+5, -0x1.74f70fe546f55p-1},
    {4, 0x1.33358d4143178p+5, 0x1.440edb9dc1e4bp+0, 0x1.502a50605d20ap+7, -0x1.ece0654f5ea18p-1},
    {5, 0x1.0834f1551552dp+4, 0x1.b95307a5bbad9p+1, 0x1.93958712836fbp+10, -0x1.843ce518d5de3p-4},
};

struct RepeatGolden {
  const char *name;
  std::int32_t model;
  std::int32_t gridCount;
  double reynolds;
  std::span<const NodeGolden> nodes;
};

void PrintTo(const RepeatGolden &g, std::ostream *os) { *os << g.name; }

class RepeatAtTheFullLimit : public ::testing::TestWithParam<RepeatGolden> {};

TEST_P(RepeatAtTheFullLimit, EndsWhereAllIterationsLeaveIt) {
  inProgramMode([] {
    static ChannelState state{};
    const RepeatGolden &golden = GetParam();
    setupRun(state, golden.model, golden.gridCount, golden.reynolds);
    ASSERT_EQ(state.maxIterations, 500000);
    EXPECT_EQ(iterateUntilConverged(state), 0);
    const NodeArray &dissipation = golden.model == KEpsilon ? state.eps : state.omega;
    for (const NodeGolden &g : golden.nodes) {
      EXPECT_EQ(bitsOf(state.u[g.node]), bitsOf(g.u)) << "node " << g.node;
      EXPECT_EQ(bitsOf(state.k[g.node]), bitsOf(g.k)) << "node " << g.node;
      EXPECT_EQ(bitsOf(dissipation[g.node]), bitsOf(g.dissipation)) << "node " << g.node;
      EXPECT_EQ(bitsOf(state.uv[g.node]), bitsOf(g.uv)) << "node " << g.node;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RepeatAtTheFullLimit,
    ::testing::Values(RepeatGolden{"KEpsilonN4Re1000Period4", KEpsilon, 4, 1000.0, kEpsilonFourRe1000},
                      RepeatGolden{"KEpsilonN6Re1000Period2734", KEpsilon, 6, 1000.0, kEpsilonSixRe1000},
                      RepeatGolden{"KOmegaN6Re20000Period18160", KOmega, 6, 20000.0, kOmegaSixRe20000}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace turbchannel
