// The name the program gives itself in its refusals.
#pragma once

#include <string_view>

namespace turbchannel {

inline constexpr std::string_view programName = "turbchannel";

} // namespace turbchannel
