// Formats parsed while compiling: compileFormat() turns a constant format
// text into its FormatSpec, and a malformed text stops the build with a
// message that names the fault.
#pragma once

#include <string_view>

#include "recordfmt/detail/format_parse.hpp"
#include "recordfmt/format_spec.hpp"

namespace recordfmt {
namespace detail {

// One function per fault, deliberately not constexpr: reaching one while
// compileFormat() is evaluated stops the build, and the compiler's message
// ("call to non-constexpr function ...") carries its name. None is ever
// called at run time.
inline void format_error_missing_open_parenthesis() {}
inline void format_error_missing_close_parenthesis() {}
inline void format_error_text_after_close_parenthesis() {}
inline void format_error_missing_comma() {}
inline void format_error_unknown_descriptor() {}
inline void format_error_missing_count() {}
inline void format_error_count_out_of_range() {}
inline void format_error_short_literal() {}
inline void format_error_missing_period() {}
inline void format_error_too_many_elements() {}
inline void format_error_literals_too_long() {}
inline void format_error_no_e_field() {}
inline void format_error_record_longer_than_limit() {}

consteval void stopAtFault(FormatError error) {
  switch (error) {
  case FormatError::None:
    return;
  case FormatError::MissingOpenParenthesis:
    format_error_missing_open_parenthesis();
    return;
  case FormatError::MissingCloseParenthesis:
    format_error_missing_close_parenthesis();
    return;
  case FormatError::TextAfterCloseParenthesis:
    format_error_text_after_close_parenthesis();
    return;
  case FormatError::ExpectedComma:
    format_error_missing_comma();
    return;
  case FormatError::UnknownDescriptor:
    format_error_unknown_descriptor();
    return;
  case FormatError::MissingCount:
    format_error_missing_count();
    return;
  case FormatError::CountOutOfRange:
    format_error_count_out_of_range();
    return;
  case FormatError::ShortLiteral:
    format_error_short_literal();
    return;
  case FormatError::MissingPeriod:
    format_error_missing_period();
    return;
  case FormatError::TooManyElements:
    format_error_too_many_elements();
    return;
  case FormatError::LiteralPoolFull:
    format_error_literals_too_long();
    return;
  case FormatError::NoEField:
    format_error_no_e_field();
    return;
  case FormatError::RecordTooLong:
    format_error_record_longer_than_limit();
    return;
  }
}

} // namespace detail

// The FormatSpec of a constant format text. Its records are at most
// maxRecordText characters, so a formatted statement never meets the record
// limit at run time.
consteval FormatSpec compileFormat(std::string_view text) {
  FormatSpec format{};
  detail::stopAtFault(parseFormat(text, format).error);
  return format;
}

} // namespace recordfmt
