#include "sectionflow/surface_pressure.hpp"

#include <cmath>
#include <cstddef>

#include "sectionflow/section_chord.hpp"

namespace sectionflow {

using wingsection::mappingConstant;

double surfaceSpeed(const CirclePlane &plane, double betaPrime, double alpha, double theta) {
  const double a = mappingConstant;
  const Complex zeta = circlePoint(plane, theta);
  const double modulusSquared = zeta.re * zeta.re + zeta.im * zeta.im;
  const double plusRe = zeta.re + a;
  const double distancePlus = std::sqrt(plusRe * plusRe + zeta.im * zeta.im);
  if (plane.ITYPE == static_cast<std::int32_t>(SectionType::Elliptical)) {
    const double minusRe = zeta.re - a;
    const double distanceMinus = std::sqrt(minusRe * minusRe + zeta.im * zeta.im);
    return 2.0 * modulusSquared * std::abs(std::sin(theta - alpha)) / (distanceMinus * distancePlus);
  }
  const double half = 0.5 * (theta - (alpha + alpha) - betaPrime);
  return 2.0 * modulusSquared * std::abs(std::cos(half)) / (plane.R * distancePlus);
}

double pressureCoefficient(double speed) { return 1.0 - speed * speed; }

void computeSurfacePressure(FlowState &state) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(CirclePointCount); ++i) {
    state.cp[i] =
        pressureCoefficient(surfaceSpeed(state.plane, state.betaPrime, state.parameters.alpha, state.plane.theta[i]));
  }
}

} // namespace sectionflow
