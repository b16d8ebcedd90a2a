# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers; the
# programs built run under Wine, which is also how ctest runs the tests.
#
#   cmake -S . -B build-windows -DKALVOR_GUI=OFF \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix variants: their C++ library has std::thread and std::mutex,
# which GoogleTest needs.
set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the programs then need nothing beyond the system DLLs, so
# Wine (or a Windows machine) runs them without the MinGW DLLs at hand.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine runs the programs: headless, quiet, in a prefix of this build's own.
# mscoree and mshtml are switched off so that creating the prefix never
# offers to install Mono or Gecko.
find_program(KALVOR_WINE NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
set(KALVOR_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix"
    CACHE PATH "Wine prefix in which the tests run")
set(CMAKE_CROSSCOMPILING_EMULATOR
    env -u DISPLAY -u WAYLAND_DISPLAY
    WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    WINEPREFIX=${KALVOR_WINEPREFIX}
    ${KALVOR_WINE})
