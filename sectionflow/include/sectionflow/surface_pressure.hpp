// Speed and pressure on the section surface.
#pragma once

#include "sectionflow/flow_state.hpp"

namespace sectionflow {

// |W| on the section at the image of the circle point of angle theta, for a
// unit free stream at alpha (radians).
//
// On the circle zeta - zeta0 = R e^{i theta}, so the complex velocity
// w = e^{-i alpha} - R^2 e^{i alpha} / (zeta - zeta0)^2 - i Gamma / (2 pi (zeta - zeta0))
// has the modulus |2 sin(theta - alpha) - Gamma / (2 pi R)|, and
// |W| = |w| |zeta|^2 / (|zeta - 1| |zeta + 1|).
// - Sharp-edged sections (Kutta circulation): |w| = 4 |sin((theta + betaPrime)/2)
//   cos((theta - 2 alpha - betaPrime)/2)| and |zeta - 1| = 2 R |sin((theta +
//   betaPrime)/2)| vanish together at the trailing edge; the common factor is
//   cancelled analytically, leaving
//   |W| = 2 |zeta|^2 |cos((theta - 2 alpha - betaPrime)/2)| / (R |zeta + 1|),
//   whose value at the trailing edge, |cos(alpha + betaPrime)| / R, is the
//   limit l'Hopital's rule gives for the 0/0 there.
// - The ellipse (no circulation): |W| = 2 |zeta|^2 |sin(theta - alpha)| / (|zeta - 1| |zeta + 1|).
[[nodiscard]] double surfaceSpeed(const CirclePlane &plane, double betaPrime, double alpha, double theta);

// Cp = 1 - |W|^2.
[[nodiscard]] double pressureCoefficient(double speed);

// Fills cp at the 721 circle angles of the plane: the very points of the contour.
void computeSurfacePressure(FlowState &state);

} // namespace sectionflow
