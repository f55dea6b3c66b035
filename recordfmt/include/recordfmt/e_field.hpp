// Rendering of one number as an E field (rEw.d under a scale factor kP).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "recordfmt/format_spec.hpp"

namespace recordfmt {

// The characters of one rendered field.
struct FieldText {
  std::array<char, maxFieldWidth> chars{};
  std::int32_t size = 0;
  [[nodiscard]] std::string_view view() const { return {chars.data(), static_cast<std::size_t>(size)}; }
};

// E field of width w (1 .. maxFieldWidth) with d (0 .. maxFractionDigits)
// digits after the point under scale factor k. Always exactly w characters;
// w asterisks when the text does not fit or k lies outside both ranges
// 0 < k < d + 2 and -d < k <= 0. The sign of a negative zero follows
// the negativeZeroSign setting.
[[nodiscard]] FieldText renderE(double value, std::int32_t w, std::int32_t d, std::int32_t k);

} // namespace recordfmt
