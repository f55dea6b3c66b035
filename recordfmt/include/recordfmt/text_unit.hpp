// Units: numbered connections to the console or to a text file.
#pragma once

#include <cstdint>
#include <string_view>

#include "recordfmt/record_limits.hpp"

namespace recordfmt {

inline constexpr std::int32_t consoleInputUnit = 5;
inline constexpr std::int32_t consoleOutputUnit = 6;
inline constexpr std::int32_t maxFileNameLength = 255;

// Connects `unit` to the named file in the current directory for formatted
// sequential writing: created when missing, replaced when present (see
// detail/result_set.hpp: the new table takes the name once the set is complete).
void openUnit(std::int32_t unit, std::string_view fileName);

// Disconnects `unit` and keeps the file; closing the last file unit puts the
// program's set of files in place.
void closeUnit(std::int32_t unit);

} // namespace recordfmt
