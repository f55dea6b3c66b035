#include "sectionflow/section_chord.hpp"

#include <cmath>
#include <cstddef>

#include "wingsection/section_mapping.hpp"

namespace sectionflow {
namespace {

using wingsection::mappingConstant;
using wingsection::pi;

// Squared distance from the trailing edge, and its derivative along the
// circle angle, at theta.
struct DistanceSlope {
  double squared = 0.0;
  double slope = 0.0;
};

DistanceSlope distanceFromTrailingEdge(const CirclePlane &plane, Complex trailing, double theta) {
  const Complex zeta = circlePoint(plane, theta);
  const Complex inverse = wingsection::divideSmith({mappingConstant * mappingConstant, 0.0}, zeta);
  const double x = inverse.re + zeta.re;
  const double y = inverse.im + zeta.im;
  const double dx = x - trailing.re;
  const double dy = y - trailing.im;
  // dz/dtheta = (dzeta/dtheta) (1 - a^2/zeta^2), dzeta/dtheta = i R e^{i theta}.
  const double inverseSqRe = inverse.re * inverse.re - inverse.im * inverse.im;
  const double inverseSqIm = 2.0 * inverse.re * inverse.im;
  const double factorRe = 1.0 - inverseSqRe;
  const double factorIm = 0.0 - inverseSqIm;
  const double tangentRe = -(plane.R * std::sin(theta));
  const double tangentIm = plane.R * std::cos(theta);
  const double dxdTheta = tangentRe * factorRe - tangentIm * factorIm;
  const double dydTheta = tangentRe * factorIm + tangentIm * factorRe;
  // d|z - z_TE|^2 / dtheta, halved: only its sign is used.
  return {dx * dx + dy * dy, dx * dxdTheta + dy * dydTheta};
}

// The farthest contour point from the trailing edge: the sample of largest
// distance brackets it between its two neighbours, and bisection on the sign
// of the slope runs until the bracket cannot shrink any more.
void findFarthestPoint(FlowState &state) {
  const CirclePlane &plane = state.plane;
  const double step = (pi + pi) / static_cast<double>(wingsection::SegmentCount);
  std::size_t farthest = 0;
  double largest = -1.0;
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(CirclePointCount); ++i) {
    const double squared = distanceFromTrailingEdge(plane, state.trailingEdge, plane.theta[i]).squared;
    if (squared > largest) {
      largest = squared;
      farthest = i;
    }
  }
  double low = plane.theta[farthest] - step;
  double high = plane.theta[farthest] + step;
  while (true) {
    const double middle = 0.5 * (low + high);
    if (!(middle > low && middle < high)) {
      break;
    }
    if (distanceFromTrailingEdge(plane, state.trailingEdge, middle).slope > 0.0) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const double lowSquared = distanceFromTrailingEdge(plane, state.trailingEdge, low).squared;
  const double highSquared = distanceFromTrailingEdge(plane, state.trailingEdge, high).squared;
  state.thetaLeading = highSquared > lowSquared ? high : low;
  state.leadingEdge = contourPoint(plane, state.thetaLeading);
  state.chord = std::sqrt(highSquared > lowSquared ? highSquared : lowSquared);
}

} // namespace

Complex circlePoint(const CirclePlane &plane, double theta) {
  return {plane.R * std::cos(theta) + plane.centre.re, plane.R * std::sin(theta) + plane.centre.im};
}

Complex contourPoint(const CirclePlane &plane, double theta) {
  const Complex zeta = circlePoint(plane, theta);
  const Complex inverse = wingsection::divideSmith({mappingConstant * mappingConstant, 0.0}, zeta);
  return {inverse.re + zeta.re, inverse.im + zeta.im};
}

void locateChord(FlowState &state) {
  const CirclePlane &plane = state.plane;
  const double a = mappingConstant;
  if (plane.ITYPE == static_cast<std::int32_t>(SectionType::Elliptical)) {
    // No sharp edge: the ends of the major axis on the real axis.
    state.betaPrime = 0.0;
    state.thetaTrailing = 0.0;
    state.thetaLeading = pi;
    state.trailingEdge = contourPoint(plane, state.thetaTrailing);
    state.leadingEdge = contourPoint(plane, state.thetaLeading);
    state.chord = 2.0 * (plane.R + a / plane.R);
    return;
  }
  // zeta = a lies on the circle at the angle arg(a - centre) = -betaPrime.
  state.betaPrime = std::atan2(plane.centre.im, a - plane.centre.re);
  state.thetaTrailing = 0.0 - state.betaPrime;
  state.trailingEdge = {a + a, 0.0};
  findFarthestPoint(state);
  // Whole turns added to the leading edge's angle put it ahead of the
  // trailing edge, so the upper surface is the arc thetaTrailing ..
  // thetaLeading; its point and the chord stay those found above.
  const double turn = pi + pi;
  while (state.thetaLeading <= state.thetaTrailing) {
    state.thetaLeading = state.thetaLeading + turn;
  }
  while (state.thetaLeading > state.thetaTrailing + turn) {
    state.thetaLeading = state.thetaLeading - turn;
  }
}

} // namespace sectionflow
