// Parsed form of a format text such as "(1H ,1P,4E14.4)".
//
// The programs' formats are constants, parsed while compiling through
// compileFormat() (recordfmt/compile_format.hpp): a malformed format text, or
// one whose record would not fit in a record, stops the build instead of a
// run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace recordfmt {

enum class DescriptorKind : std::uint8_t { Literal, ScaleFactor, EField };

// One element of a format: nH literal, kP scale factor or rEw.d field group.
struct EditDescriptor {
  DescriptorKind kind = DescriptorKind::Literal;
  std::int32_t repeat = 1; // rEw.d: number of fields
  std::int32_t width = 0;  // rEw.d: w
  std::int32_t digits = 0; // rEw.d: d
  std::int32_t scale = 0;  // kP: k
  std::int32_t literalOffset = 0;
  std::int32_t literalLength = 0;
};

inline constexpr std::int32_t maxDescriptors = 32;
inline constexpr std::int32_t maxLiteralChars = 128;
inline constexpr std::int32_t maxFieldWidth = 255;
inline constexpr std::int32_t maxFractionDigits = 99;
inline constexpr std::int32_t maxRepeat = 255;
inline constexpr std::int32_t maxScaleMagnitude = 99;

struct FormatSpec {
  std::array<EditDescriptor, maxDescriptors> elements{};
  std::int32_t count = 0;
  std::array<char, maxLiteralChars> literalChars{};
  std::int32_t literalCharCount = 0;
  // Characters of the longest record the format writes: one whole pass over
  // its elements. Every record but a statement's last is exactly this long;
  // the last may stop short of it when the values run out.
  std::int32_t recordWidth = 0;

  [[nodiscard]] constexpr std::string_view literal(const EditDescriptor &e) const {
    return {literalChars.data() + e.literalOffset, static_cast<std::size_t>(e.literalLength)};
  }
};

} // namespace recordfmt
