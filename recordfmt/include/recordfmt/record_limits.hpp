// The size of one record, which every statement keeps within.
#pragma once

#include <cstdint>

namespace recordfmt {

// Bytes of one record, its line end included.
inline constexpr std::int32_t maxRecordLength = 4096;
// Room kept at the end of every record for its line end (CR LF at most).
inline constexpr std::int32_t lineEndRoom = 2;
// Characters of one record before its line end. A format is checked against
// it while compiling; a list-directed record that outgrows it is a write
// error.
inline constexpr std::int32_t maxRecordText = maxRecordLength - lineEndRoom;

} // namespace recordfmt
