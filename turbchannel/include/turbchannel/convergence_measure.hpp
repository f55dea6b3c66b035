// How much one solution step changed the profiles.
#pragma once

#include "turbchannel/channel_state.hpp"

namespace turbchannel {

// Start value of the running maximum, so the measure is never below it.
inline constexpr double residualFloor = 1e-14;

// The run has converged when one step changes u, k and eps by less than this
// (relative, strictly below).
inline constexpr double convergenceTolerance = 1e-5;

// Largest |new - old| / old of u, k and eps over nodes 1 .. N-1 (omega never
// enters it). A candidate 0 / 0, old and new both 0, counts for nothing; a new
// value that is not a number makes the measure infinite, so a run whose
// profiles broke down never counts as converged.
[[nodiscard]] double largestRelativeChange(const ChannelState &state);

// largestRelativeChange(state) < convergenceTolerance, found with a division
// only where a candidate lies within a narrow band around the tolerance, and
// ending at the first candidate that is certainly not below it.
[[nodiscard]] bool changeBelowTolerance(const ChannelState &state);

} // namespace turbchannel
