// sectionflow: the potential flow past a wing section drawn as the image of
// a circle under z = zeta + 1/zeta; writes its surface pressure, lift, polar
// and the section as a Selig airfoil file.
#include "recordfmt/recordfmt.hpp"
#include "sectionflow/flow_state.hpp"
#include "sectionflow/run_driver.hpp"

namespace {

sectionflow::FlowState state;

} // namespace

int main() {
  // LF file records; a negative zero keeps its sign, as in wingsection.
  recordfmt::configureRecords({.fileLineEnd = recordfmt::LineEnd::Lf, .negativeZeroSign = true});
  return sectionflow::runSectionFlow(state);
}
