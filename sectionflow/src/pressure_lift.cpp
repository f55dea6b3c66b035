#include "sectionflow/pressure_lift.hpp"

#include <cmath>
#include <cstddef>

namespace sectionflow {

void integratePressureLift(FlowState &state) {
  const SectionContour &c = state.contour;
  double sumX = 0.0; // sum of Cp dx
  double sumY = 0.0; // sum of Cp dy
  for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(CirclePointCount); ++k) {
    const double meanCp = 0.5 * (state.cp[k] + state.cp[k + 1]);
    sumX = sumX + meanCp * (c.contourX[k + 1] - c.contourX[k]);
    sumY = sumY + meanCp * (c.contourY[k + 1] - c.contourY[k]);
  }
  const double alpha = state.parameters.alpha;
  // C_y cos(alpha) - C_x sin(alpha) with C_y = sumX / c and C_x = -sumY / c.
  state.pressureLiftCoefficient = (sumX * std::cos(alpha) + sumY * std::sin(alpha)) / state.chord;
}

} // namespace sectionflow
