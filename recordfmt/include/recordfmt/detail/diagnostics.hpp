// The words behind the diagnostic line.
#pragma once

#include <string_view>

#include "recordfmt/diagnostics.hpp"

namespace recordfmt {

// The words of the message, without the unit and the file that the line adds.
[[nodiscard]] std::string_view messageText(IoError error);

} // namespace recordfmt
