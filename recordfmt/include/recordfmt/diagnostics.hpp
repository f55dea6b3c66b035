// The one way every failed statement or refused answer ends: a one-line
// diagnostic on the standard error stream and exit status 1.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace recordfmt {

// The message numbers are those of the diagnostic line "tabrec: severe (N): ".
enum class IoError : std::int32_t {
  PermissionDenied = 9,
  EndOfFile = 24,
  OpenFailure = 30,
  WriteError = 38,
  ListSyntax = 59,
  InputConversion = 64,
};

// Prints "tabrec: severe (N): <message>, unit U, file F" and exits with 1.
[[noreturn]] void reportIoFailure(IoError error, std::int32_t unit, std::string_view fileName);

// One piece of a refusal line: words, an integer (its digits) or a real (its
// shortest text that reads back to the same double).
struct RefusalPiece {
  enum class Kind : std::uint8_t { Text, Integer, Real };
  Kind kind;
  std::string_view text{};
  std::int32_t integer = 0;
  double real = 0.0;
  constexpr RefusalPiece(std::string_view words) : kind(Kind::Text), text(words) {}
  constexpr RefusalPiece(const char *words) : kind(Kind::Text), text(words) {}
  constexpr RefusalPiece(std::int32_t value) : kind(Kind::Integer), integer(value) {}
  constexpr RefusalPiece(double value) : kind(Kind::Real), real(value) {}
};

// A program's own check refused an answer: prints
// "<program>: refused <answer> = <value>: allowed <allowed pieces>" and exits with 1.
[[noreturn]] void refuseAnswer(std::string_view program, std::string_view answer, RefusalPiece value,
                               std::initializer_list<RefusalPiece> allowed);

// A null answer (a lone comma or slash) where the program needs a value:
// prints "<program>: no value given for <answer>" and exits with 1.
[[noreturn]] void refuseNullAnswer(std::string_view program, std::string_view answer);

} // namespace recordfmt
