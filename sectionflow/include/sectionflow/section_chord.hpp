// The trailing edge, the leading edge and the chord of the section.
#pragma once

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// The circle point at angle theta, formed as buildCirclePlane forms the
// stored points (so theta_i gives zeta_i to the last bit).
[[nodiscard]] Complex circlePoint(const CirclePlane &plane, double theta);

// Its image zeta + 1/zeta, formed as mapToSection forms the contour.
[[nodiscard]] Complex contourPoint(const CirclePlane &plane, double theta);

// Fills betaPrime, thetaTrailing, thetaLeading, trailingEdge, leadingEdge
// and chord. Sharp-edged sections: the trailing edge is z = 2 (zeta = 1, at
// the circle angle -betaPrime), the leading edge the contour point farthest
// from it, found to full precision by bisection on the sign of the
// derivative of the squared distance. The ellipse: the ends of its major
// axis, chord 2 (R + 1/R).
void locateChord(FlowState &state);

} // namespace sectionflow
