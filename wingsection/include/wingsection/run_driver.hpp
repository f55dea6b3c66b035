// The run from the dialogue to the five result files.
#pragma once

#include "wingsection/section_state.hpp"

namespace wingsection {

// Circle, contour, extent and stations of the section that state.parameters
// names; no file is touched.
void computeSection(SectionState &state);

// Dialogue, computation, and only then, with everything computed, the five
// files created or replaced. Returns the exit status, 0.
int runSectionGenerator(SectionState &state);

} // namespace wingsection
