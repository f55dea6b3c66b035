// The console dialogue that starts a run: model, N, Reynolds number.
#pragma once

#include "turbchannel/channel_state.hpp"

namespace turbchannel {

// Asks the three questions and builds the initial state of the run through
// the setup steps, which refuse an N or a Reynolds number the grid cannot be
// built from right after it is read (message on the error stream, exit
// status 1); a null N or Re is refused likewise.
void initialiseRun(ChannelState &state);

} // namespace turbchannel
