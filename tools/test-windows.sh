#!/usr/bin/env bash
# Builds the core libraries, the Windows spooler back-end and their tests for
# Windows with MinGW-w64 into build-windows/, runs those tests under Wine, then
# the end-to-end test: the Linux build's wine_raw_job_tests runs the Windows
# win_raw_job.exe under Wine, whose spooler hands the job to a private CUPS.
# tools/test.sh calls this after the Linux tests; the Linux build must exist
# (build/, or KALVOR_NATIVE_BUILD).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-windows"
native="${KALVOR_NATIVE_BUILD:-$root/build}"

if [[ ! -f "$native/CMakeCache.txt" ]]; then
    echo "test-windows.sh: no Linux build in $native (run tools/build.sh first)" >&2
    exit 1
fi

started=$SECONDS
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DKALVOR_GUI=OFF -DKALVOR_PREVIEW=OFF -DKALVOR_BENCH=OFF -DKALVOR_WERROR=ON
cmake --build "$build" -j "$(nproc)"
cmake --build "$native" -j "$(nproc)" --target wine_raw_job_tests
built=$SECONDS

# Wine without a display, quiet, in a prefix of this build's own; a UTF-8
# locale so that Wine passes printer names beyond ASCII.
export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# The Wine server and its services start here, with their output in a log:
# started from inside a test they would hold its output pipe open, and ctest
# would wait for them. -p keeps the server up between the tests; it is
# stopped whatever happens.
stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}
trap stop_wine EXIT
stop_wine
wine_log="$build/wine.log"
: >"$wine_log"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    # The first run creates the prefix (several seconds). The service manager
    # started meanwhile misses the services being registered, Wine's RPC
    # service among them, and every later program that prints would wait ten
    # seconds for it: restart the server once the prefix is complete.
    mkdir -p "$WINEPREFIX"
    wineserver -p >>"$wine_log" 2>&1
    wine wineboot --init >>"$wine_log" 2>&1 </dev/null
    stop_wine
fi
wineserver -p >>"$wine_log" 2>&1
wine wineboot >>"$wine_log" 2>&1 </dev/null
prepared=$SECONDS

ctest --test-dir "$build" --output-on-failure -j 2
tested=$SECONDS

KALVOR_WIN_RAW_JOB="$build/tests/wine/win_raw_job.exe" KALVOR_WINE=wine \
    ctest --test-dir "$native" --output-on-failure -R '^WineRawJob\.'
finished=$SECONDS

echo "Windows build: $((built - started)) s, Wine prefix: $((prepared - built)) s," \
    "tests under Wine: $((tested - prepared)) s, end to end: $((finished - tested)) s"
