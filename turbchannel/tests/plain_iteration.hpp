// The iteration written out plainly: each formula once, in its written order,
// one sweep after another, and wall functions that run their friction-
// velocity iteration at every call. The bit-identity tests compare the
// program's loop with it, and the benchmarks measure against it.
#pragma once

#include <cstdint>

#include "turbchannel/channel_state.hpp"

namespace turbchannel::plain {

void applyWallFunctions(ChannelState &state);
void solveTransportStep(ChannelState &state);
[[nodiscard]] double largestRelativeChange(const ChannelState &state);
double runIteration(ChannelState &state);
// Every iteration up to state.maxIterations, with no search for a repeat.
[[nodiscard]] std::int32_t iterateUntilConverged(ChannelState &state);

} // namespace turbchannel::plain
