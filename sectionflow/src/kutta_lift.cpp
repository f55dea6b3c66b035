#include "sectionflow/kutta_lift.hpp"

#include <cmath>

namespace sectionflow {

using wingsection::pi;

double clockwiseCirculation(std::int32_t ITYPE, double R, double alpha, double betaPrime) {
  if (ITYPE == static_cast<std::int32_t>(SectionType::Elliptical)) {
    return 0.0;
  }
  // At alpha = -betaPrime the sine is +0, so no lift is written as +0.
  return 4.0 * pi * R * std::sin(alpha + betaPrime);
}

double liftFromCirculation(double clockwise, double chord) { return 2.0 * clockwise / chord; }

double degreesOf(double radians) { return radians / pi / 2.0 * 360.0; }

void solveKuttaLift(FlowState &state) {
  const FlowParameters &p = state.parameters;
  state.circulation = clockwiseCirculation(p.ITYPE, state.plane.R, p.alpha, state.betaPrime);
  state.liftCoefficient = liftFromCirculation(state.circulation, state.chord);
  // 0 - betaPrime rather than -betaPrime: a section without camber has a
  // zero-lift angle of +0.
  state.zeroLiftDegrees = degreesOf(0.0 - state.betaPrime);
}

} // namespace sectionflow
