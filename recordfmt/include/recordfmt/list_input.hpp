// List-directed input: one integer or real value per statement, read from the
// next line of the console.
#pragma once

#include <cstdint>

#include "recordfmt/list_item.hpp"

namespace recordfmt {

// One list-directed input statement on `unit` (the console input); a failure
// ends the program through the diagnostic. Returns false for a null value,
// which leaves the item unchanged.
bool readListDirected(std::int32_t unit, ListItem &item);
bool readListDirected(std::int32_t unit, std::int32_t &value);
bool readListDirected(std::int32_t unit, double &value);

} // namespace recordfmt
