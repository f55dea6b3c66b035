#include "sectionflow/selig_contour.hpp"

#include <cmath>
#include <cstddef>

#include "sectionflow/section_chord.hpp"

namespace sectionflow {
namespace {

using wingsection::pi;

double chordStation(std::int32_t k) {
  return 0.5 * (1.0 - std::cos(pi * static_cast<double>(k) / static_cast<double>(SeligIntervals)));
}

// The angle in [from, to] whose contour point has the chord coordinate x,
// when x falls from `from` to `to` (upper surface, falling = true) or rises
// (lower surface). Bisection until the bracket cannot shrink; of its two
// ends, the one nearer to x.
double angleAtStation(const FlowState &state, double from, double to, double x, bool falling) {
  double low = from;
  double high = to;
  while (true) {
    const double middle = 0.5 * (low + high);
    if (!(middle > low && middle < high)) {
      break;
    }
    const double xMiddle = chordCoordinates(state, contourPoint(state.plane, middle)).re;
    if ((xMiddle > x) == falling) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const double lowMiss = std::abs(chordCoordinates(state, contourPoint(state.plane, low)).re - x);
  const double highMiss = std::abs(chordCoordinates(state, contourPoint(state.plane, high)).re - x);
  return highMiss < lowMiss ? high : low;
}

void setPoint(FlowState &state, std::int32_t index, Complex point) {
  state.seligX[static_cast<std::size_t>(index)] = point.re;
  state.seligY[static_cast<std::size_t>(index)] = point.im;
}

} // namespace

Complex chordCoordinates(const FlowState &state, Complex z) {
  const double c = state.chord;
  // Unit vector along the chord, from the leading to the trailing edge.
  const double ex = (state.trailingEdge.re - state.leadingEdge.re) / c;
  const double ey = (state.trailingEdge.im - state.leadingEdge.im) / c;
  const double dx = z.re - state.leadingEdge.re;
  const double dy = z.im - state.leadingEdge.im;
  return {(dx * ex + dy * ey) / c, (dy * ex - dx * ey) / c};
}

void buildSeligContour(FlowState &state) {
  const std::int32_t n = SeligIntervals;
  // The two edges are the chord's ends by construction: exact points.
  setPoint(state, 0, {1.0, 0.0});
  setPoint(state, n, {0.0, 0.0});
  setPoint(state, n + n, {1.0, 0.0});
  const double trailingAfterTurn = state.thetaTrailing + (pi + pi);
  for (std::int32_t k = 1; k < n; ++k) {
    const double x = chordStation(k);
    // Upper surface: index n - k, angles thetaTrailing .. thetaLeading, x falling.
    const double upper = angleAtStation(state, state.thetaTrailing, state.thetaLeading, x, true);
    setPoint(state, n - k, chordCoordinates(state, contourPoint(state.plane, upper)));
    // Lower surface: index n + k, angles thetaLeading .. thetaTrailing + 2 pi, x rising.
    const double lower = angleAtStation(state, state.thetaLeading, trailingAfterTurn, x, false);
    setPoint(state, n + k, chordCoordinates(state, contourPoint(state.plane, lower)));
  }
}

} // namespace sectionflow
