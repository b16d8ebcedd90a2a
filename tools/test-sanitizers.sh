#!/usr/bin/env bash
# Builds the unit, CUPS and window tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs them once. Every
# sanitized process writes its reports into one folder, so a report from a
# program a test starts (the window under Xvfb, the capture listener) fails
# the run as well as one from a test itself. The Wine and benchmark parts are
# left out: they add time and no code of their own that the others lack.
# Leaks are suppressed only inside system libraries (tools/lsan.supp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-sanitize"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DKALVOR_BENCH=OFF -DKALVOR_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build "$build" -j "$(nproc)"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

status=0
ctest --test-dir "$build" --output-on-failure -j 2 -E '^WineRawJob\.' || status=$?
if compgen -G "$reports/*" >/dev/null; then
    cat "$reports"/* >&2
    echo "test-sanitizers.sh: sanitizer reports in $reports" >&2
    exit 1
fi
exit "$status"
