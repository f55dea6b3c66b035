// shearprofile: the laminar boundary-layer profile on a flat plate, relaxed
// together with a linear model problem of known solution; prints the sweep
// count and writes "PlateProfile.txt".
#include "recordfmt/recordfmt.hpp"
#include "shearprofile/profile_state.hpp"
#include "shearprofile/run_driver.hpp"

namespace {

shearprofile::ProfileState state;

} // namespace

int main() {
  recordfmt::configureRecords({.fileLineEnd = recordfmt::LineEnd::Lf, .negativeZeroSign = true});
  return shearprofile::runProfileSolver(state);
}
