// Must not compile: the format text given as MALFORMED_FORMAT stops the build,
// and the compiler's message names the fault (see CMakeLists.txt).
#include "recordfmt/compile_format.hpp"

constexpr recordfmt::FormatSpec malformed = recordfmt::compileFormat(MALFORMED_FORMAT);
