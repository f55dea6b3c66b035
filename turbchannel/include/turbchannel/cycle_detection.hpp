// Detection of a run that has fallen into an exact cycle of states.
//
// An iteration is a function of the state it starts from alone: the profiles
// u, k, eps and omega at nodes 1 .. N-1 (everything else it reads is either
// recomputed from them before it is read or never changes during a run) and
// the wall-function memo (whose outputs are those of the computation, so it
// steers nothing but its own next contents). Once the state after iteration
// i equals, bit for bit, the state after iteration i - p, every later
// iteration repeats the one p before it, change measure included.
#pragma once

#include <cstdint>

#include "turbchannel/channel_state.hpp"

namespace turbchannel {

// Saves the present state as the one after iteration 0.
void startCycleSearch(ChannelState &state);

// Called after each iteration, counted from 1 without gaps. Returns the
// period p when the present state repeats the saved one (p iterations ago),
// otherwise 0, after saving the present state when the window is full.
[[nodiscard]] std::int32_t repeatedPeriod(ChannelState &state, std::int32_t iteration);

} // namespace turbchannel
