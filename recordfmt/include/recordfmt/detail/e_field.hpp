// The field writers behind the statements: an E field into a caller's
// buffer, and the list-directed forms of a real and an integer.
#pragma once

#include <cstdint>

#include "recordfmt/e_field.hpp"

namespace recordfmt {

// Writes the E field of renderE into out[0 .. w); returns w (0 for a w below
// 1).
std::int32_t renderEInto(double value, std::int32_t w, std::int32_t d, std::int32_t k, bool negativeZeroSign,
                         char *out);

// List-directed real: 17 significant digits (1P, 16 after the point), so that
// the text reads back to the very same double; the exponent always keeps its
// letter (E+05, E-300) so that any reader takes it; right-aligned in
// listRealWidth characters; a negative zero keeps its sign.
inline constexpr std::int32_t listRealWidth = 25;
inline constexpr std::int32_t listRealFractionDigits = 16;
std::int32_t renderListReal(double value, char *out);

// List-directed integer: right-aligned in listIntegerWidth characters.
inline constexpr std::int32_t listIntegerWidth = 12;
std::int32_t renderListInteger(std::int32_t value, char *out);

} // namespace recordfmt
