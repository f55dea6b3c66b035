#include "shearprofile/sweep_loop.hpp"

#include "recordfmt/recordfmt.hpp"
#include "shearprofile/relax_sweep.hpp"

namespace shearprofile {

void runSweeps(ProfileState &state, std::int32_t limit) {
  for (state.sweepCount = 1;; ++state.sweepCount) {
    relaxSweep(state);
    // The measure is never NaN: it starts at 0 and a NaN change never
    // replaces it, so a profile gone to NaN in every cell measures 0 and
    // stops here as if converged; the sweep count alone cannot tell.
    if (state.maxRelChange < sweepTolerance) {
      return;
    }
    if (state.sweepCount >= limit) {
      state.sweepCount = limit + 1;
      return;
    }
  }
}

void printSweepCount(const ProfileState &state) {
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::integerItem(state.sweepCount)});
}

} // namespace shearprofile
