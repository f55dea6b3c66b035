// Result files that survive faults. The records of a file unit go to a hidden
// file beside the result ("." + name + ".<pid>.<random>.tmp"); once the last
// file unit of the program is closed, every such file is flushed to the disk
// and renamed over its result together. Until then the earlier tables stay as
// they were, and a failure or a terminating signal removes the hidden files.
#pragma once

#include <cstdint>

namespace recordfmt {

// Opens what carries the records of `unit` for the result `fileName`: a new
// hidden file beside a regular file (or beside a name not yet taken; a
// symbolic link is followed to its target), or, for a device or a FIFO, the
// name itself, in place. The descriptor is never 0, 1 or 2. Returns -1 with
// errno set when the name cannot be written; a FIFO without a reader is ENXIO,
// never a wait.
[[nodiscard]] int openResultFile(std::int32_t unit, const char *fileName);

// Flushes the records of `unit` to the disk before its descriptor is closed;
// false when the disk refuses them.
[[nodiscard]] bool finishResultFile(std::int32_t unit, int descriptor);

// Puts every finished hidden file in place under its result name, all under
// one lock of their folders, so that two runs in one folder replace the set
// one after the other. A refused rename ends the program with error 38 on its
// unit.
void commitResultFiles();

// Removes every hidden file not yet in place. Safe inside a signal handler.
void discardResultFiles();

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG, error
// 38 on its unit, instead of ending the process silently by SIGXFSZ. Called
// before every record is handed on; acts once.
void ignoreFileSizeSignal();

// Whether finished files are flushed to the disk before they are put in place
// (always, in the programs); a benchmark turns it off to measure its cost.
void syncResultFiles(bool enabled);

} // namespace recordfmt
