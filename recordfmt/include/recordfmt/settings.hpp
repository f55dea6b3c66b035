// Per-program record settings, chosen once at program start.
#pragma once

#include <cstdint>

namespace recordfmt {

enum class LineEnd : std::uint8_t { Lf, CrLf };

struct RecordSettings {
  LineEnd fileLineEnd = LineEnd::Lf; // console records always end with LF
  bool negativeZeroSign = true;      // whether an E field shows "-" for -0.0
};

// Set once at program start, before the first statement; name the fields:
// configureRecords({.fileLineEnd = LineEnd::CrLf, .negativeZeroSign = false}).
void configureRecords(const RecordSettings &settings);

} // namespace recordfmt
