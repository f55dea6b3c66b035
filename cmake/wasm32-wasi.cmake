# Cross-compiling the programs to WebAssembly (wasm32-wasi) with Debian's
# clang 14 and the WASI system root of the Debian packages wasi-libc,
# libc++-14-dev-wasm32, libc++abi-14-dev-wasm32 and libclang-rt-14-dev-wasm32.
# Every program is built from the same sources with the same floating-point
# flags as the native build (the top-level CMakeLists.txt adds them).
set(CMAKE_SYSTEM_NAME WASI)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(WASI_TRIPLE wasm32-wasi)
set(WASI_SYSROOT /usr CACHE PATH "Root under which include/wasm32-wasi and lib/wasm32-wasi lie")

find_program(WASI_CLANGXX NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${WASI_CLANGXX})
set(CMAKE_CXX_COMPILER_TARGET ${WASI_TRIPLE})
set(CMAKE_SYSROOT ${WASI_SYSROOT})

# WebAssembly under WASI has no exception handling.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")

# Probe with a static library: a trial executable would need the WASI start
# files before the compiler is known to work.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH ${WASI_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
