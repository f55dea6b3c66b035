// The section in chord coordinates for the Selig airfoil file.
#pragma once

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// A contour point turned and scaled so that the chord runs from the leading
// edge (0, 0) to the trailing edge (1, 0).
[[nodiscard]] Complex chordCoordinates(const FlowState &state, Complex z);

// Fills seligX and seligY: the trailing edge (1, 0), the upper surface, the
// leading edge (0, 0), the lower surface and the trailing edge again. The
// chordwise stations are cosine spaced, x_k = 0.5 (1 - cos(pi k / 120)), so
// they crowd towards both edges; for each one the circle angle of the
// contour point with that chord coordinate is found by bisection on the arc
// of its surface, and the point written is the exact contour point at that
// angle, in chord coordinates (its x equals x_k up to rounding). Needs
// locateChord first.
void buildSeligContour(FlowState &state);

} // namespace sectionflow
