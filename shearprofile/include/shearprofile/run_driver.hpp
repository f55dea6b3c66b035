// The run from the first guess to the profile table.
#pragma once

#include "shearprofile/profile_state.hpp"

namespace shearprofile {

// First guess and sweeps until the profile converges or maxSweeps pass.
void solveProfiles(ProfileState &state);

// The whole run: the profiles solved, the sweep count on the console and
// "PlateProfile.txt" written. Returns the exit status, 0.
int runProfileSolver(ProfileState &state);

} // namespace shearprofile
