// The run from the dialogue to the result files.
#pragma once

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// Every step after the dialogue, on state.parameters: the circle, the
// section, chord and edges, circulation and lift, surface pressure and its
// lift, the polar and the Selig contour. Touches no file.
void computeSectionFlow(FlowState &state);

// Dialogue, computation, then the four files. Returns the exit status, 0; a
// refused answer ends the run earlier with status 1 and no file touched.
int runSectionFlow(FlowState &state);

} // namespace sectionflow
