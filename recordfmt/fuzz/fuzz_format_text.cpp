// Arbitrary format texts: parsing ends with a result, and a parsed format
// holds only elements within the limits that rendering relies on, and its
// record width is that of one pass over them, within the record limit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "recordfmt/detail/format_parse.hpp"

using namespace recordfmt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  FormatSpec parsed;
  const FormatParseResult result = parseFormat(text, parsed);
  if (result.position < 0 || static_cast<std::size_t>(result.position) > size) {
    std::abort();
  }
  if (result.error != FormatError::None) {
    return 0;
  }
  bool haveEField = false;
  std::int32_t width = 0;
  if (parsed.count < 1 || parsed.count > maxDescriptors) {
    std::abort();
  }
  for (std::int32_t i = 0; i < parsed.count; ++i) {
    const EditDescriptor &e = parsed.elements[static_cast<std::size_t>(i)];
    switch (e.kind) {
    case DescriptorKind::Literal:
      width += e.literalLength;
      if (e.literalLength < 1 || e.literalOffset < 0 || e.literalOffset + e.literalLength > parsed.literalCharCount ||
          parsed.literalCharCount > maxLiteralChars || text.find(parsed.literal(e)) == std::string_view::npos) {
        std::abort();
      }
      break;
    case DescriptorKind::ScaleFactor:
      if (e.scale < -maxScaleMagnitude || e.scale > maxScaleMagnitude) {
        std::abort();
      }
      break;
    case DescriptorKind::EField:
      haveEField = true;
      width += e.repeat * e.width;
      if (e.repeat < 1 || e.repeat > maxRepeat || e.width < 1 || e.width > maxFieldWidth || e.digits < 0 ||
          e.digits > maxFractionDigits) {
        std::abort();
      }
      break;
    }
  }
  if (!haveEField || width != parsed.recordWidth || width > maxRecordText) {
    std::abort();
  }
  return 0;
}
