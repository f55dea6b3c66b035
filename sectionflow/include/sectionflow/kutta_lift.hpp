// The circulation that the Kutta condition fixes, and the lift it gives.
#pragma once

#include <cstdint>

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// The clockwise circulation -Gamma of a unit free stream at alpha (radians)
// about the circle of radius R: 4 pi R sin(alpha + betaPrime), evaluated left
// to right, which puts the rear stagnation point on the trailing edge. The
// ellipse has no sharp edge and no circulation: 0.
[[nodiscard]] double clockwiseCirculation(std::int32_t ITYPE, double R, double alpha, double betaPrime);

// Kutta-Joukowski: C_L = -2 Gamma / c.
[[nodiscard]] double liftFromCirculation(double clockwise, double chord);

// Radians to degrees, the inverse order of the conversion of the answers.
[[nodiscard]] double degreesOf(double radians);

// Fills circulation, liftCoefficient and zeroLiftDegrees (-betaPrime; 0 for
// the ellipse). Needs locateChord first.
void solveKuttaLift(FlowState &state);

} // namespace sectionflow
