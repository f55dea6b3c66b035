#include "shearprofile/sweep_loop.hpp"

#include "recordfmt/recordfmt.hpp"
#include "shearprofile/sweep_lanes.hpp"

namespace shearprofile {

void runSweeps(ProfileState &state, std::int32_t limit) { runSweepsInLanes(state, limit, widestSweepLanes()); }

void printSweepCount(const ProfileState &state) {
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::integerItem(state.sweepCount)});
}

} // namespace shearprofile
