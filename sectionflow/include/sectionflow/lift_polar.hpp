// The lift polar of the section.
#pragma once

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// The 31 records of the polar, ALPHA = -10 .. 20 degrees, each converted as
// the answer is, with the Kutta circulation and the chord of the section.
// Needs locateChord first.
void computeLiftPolar(FlowState &state);

} // namespace sectionflow
