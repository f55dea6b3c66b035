// wingsection: a wing section as the image of a circle under z = zeta + 1/zeta,
// with its camber line, thickness and chord, written to five text files.
#include "recordfmt/recordfmt.hpp"
#include "wingsection/run_driver.hpp"
#include "wingsection/section_state.hpp"

namespace {

wingsection::SectionState state;

} // namespace

int main() {
  recordfmt::configureRecords({.fileLineEnd = recordfmt::LineEnd::Lf, .negativeZeroSign = true});
  return wingsection::runSectionGenerator(state);
}
