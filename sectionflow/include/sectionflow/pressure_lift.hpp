// The lift that the surface pressure integrates to, as a check of the
// Kutta-Joukowski lift.
#pragma once

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// The lift coefficient from the pressure alone: the 720 segments of the
// contour as flat panels, each carrying the mean Cp of its two ends,
// C_x = -sum Cp dy / c, C_y = sum Cp dx / c (the contour runs
// anticlockwise), C_L = C_y cos(alpha) - C_x sin(alpha). Fills
// pressureLiftCoefficient; needs cp and the chord.
void integratePressureLift(FlowState &state);

} // namespace sectionflow
