// The settings in force, as the statements read them.
#pragma once

#include "recordfmt/settings.hpp"

namespace recordfmt {

[[nodiscard]] const RecordSettings &recordSettings();

} // namespace recordfmt
