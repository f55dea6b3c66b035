// Everything of one sectionflow run: the answers, the circle and the section
// of wingsection's records, and the flow results, in fixed-capacity arrays.
#pragma once

#include <array>
#include <cstdint>

#include "wingsection/section_records.hpp"

namespace sectionflow {

using wingsection::CirclePlane;
using wingsection::CirclePointCount;
using wingsection::Complex;
using wingsection::SectionContour;
using wingsection::SectionType;

// The lift polar: ALPHA from -10 to 20 degrees in steps of 1.
inline constexpr std::int32_t PolarCount = 31;
inline constexpr double polarFirstDegrees = -10.0;

// The Selig file: this many chordwise intervals on each surface, so each
// surface has SeligIntervals + 1 points and the two share the leading edge.
inline constexpr std::int32_t SeligIntervals = 120;
inline constexpr std::int32_t SeligPointCount = 2 * SeligIntervals + 1;

struct FlowParameters {
  std::int32_t ITYPE = 0;
  double R = 1.0;            // 1 for the flat plate, which asks no R
  double betaDegrees = 0.0;  // as answered; 0 unless ITYPE is 5
  double BETA = 0.0;         // radians
  double alphaDegrees = 0.0; // as answered
  double alpha = 0.0;        // radians, converted as BETA is
};

struct FlowState {
  FlowParameters parameters{};
  CirclePlane plane{};
  SectionContour contour{};
  // betaPrime = -arg(1 - zeta0): the trailing edge zeta = 1 lies at the
  // circle angle -betaPrime, and -betaPrime is the zero-lift angle (BETA for
  // the cambered section, 0 for the flat plate and the symmetric section).
  // 0 for the ellipse, which has no sharp edge.
  double betaPrime = 0.0;
  // Circle angles of the trailing edge and of the leading edge (the contour
  // point farthest from the trailing edge), thetaTrailing < thetaLeading <
  // thetaTrailing + 2 pi; the upper surface lies between them.
  double thetaTrailing = 0.0;
  double thetaLeading = 0.0;
  Complex trailingEdge{};
  Complex leadingEdge{};
  double chord = 0.0;
  double circulation = 0.0; // clockwise, -Gamma
  double liftCoefficient = 0.0;
  double pressureLiftCoefficient = 0.0;
  double zeroLiftDegrees = 0.0;
  std::array<double, CirclePointCount> cp{};
  std::array<double, PolarCount> polarDegrees{};
  std::array<double, PolarCount> polarLift{};
  // From the trailing edge over the upper surface to the leading edge (index
  // SeligIntervals) and back along the lower surface, in chord lengths.
  std::array<double, SeligPointCount> seligX{};
  std::array<double, SeligPointCount> seligY{};
};

} // namespace sectionflow
