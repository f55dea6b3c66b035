#include "turbchannel/run_driver.hpp"

#include "recordfmt/recordfmt.hpp"
#include "turbchannel/convergence_measure.hpp"
#include "turbchannel/cycle_detection.hpp"
#include "turbchannel/eddy_viscosity.hpp"
#include "turbchannel/floating_point_mode.hpp"
#include "turbchannel/input_dialogue.hpp"
#include "turbchannel/result_files.hpp"
#include "turbchannel/transport_sweep.hpp"

namespace turbchannel {

double runIteration(ChannelState &state) {
  updateEddyViscosity(state);
  solveTransportStep(state);
  return largestRelativeChange(state);
}

namespace {

// runIteration(state) < convergenceTolerance, without the measure's value.
bool iterationConverged(ChannelState &state) {
  updateEddyViscosity(state);
  solveTransportStep(state);
  return changeBelowTolerance(state);
}

} // namespace

std::int32_t iterateUntilConverged(ChannelState &state) {
  startCycleSearch(state);
  for (std::int32_t iteration = 1; iteration <= state.maxIterations; ++iteration) {
    if (iterationConverged(state)) {
      return iteration;
    }
    const std::int32_t period = repeatedPeriod(state, iteration);
    if (period > 0) {
      // The state repeats the one `period` iterations ago, and none of the
      // iterations since then converged; every later iteration repeats one of
      // them, measure included, so none up to the limit converges either.
      // The limit leaves the state where the remaining count modulo the
      // period leaves it; those iterations run for real, so that the working
      // arrays (coefficients, nut, uv, dudy, saved profiles) also end as the
      // last iteration of the full run leaves them.
      const std::int32_t remaining = (state.maxIterations - iteration) % period;
      for (std::int32_t step = 0; step < remaining; ++step) {
        static_cast<void>(iterationConverged(state));
      }
      return 0;
    }
  }
  return 0;
}

int runChannelSolver(ChannelState &state) {
  enableFlushToZero();
  initialiseRun(state);
  const std::int32_t iteration = iterateUntilConverged(state);
  if (iteration == 0) {
    recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::textItem("UNFINISH")});
    return 0;
  }
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::textItem("FINISH")});
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::integerItem(iteration)});
  writeResultFiles(state);
  return 0;
}

} // namespace turbchannel
