# WASI: one static executable per program, no shared libraries; otherwise
# what CMake assumes of a system it knows nothing else about.
include(Platform/Generic)
