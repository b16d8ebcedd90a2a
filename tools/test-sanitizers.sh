#!/usr/bin/env bash
# Builds the unit, CUPS and window tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs them once. Every
# sanitized process writes its reports into one folder, so a report from a
# program a test starts (the capture listener) fails the run as well as one
# from a test itself. The end-to-end, Wine and benchmark parts are not built:
# they add minutes and no code of the program's that the others leave out.
# Leaks are suppressed only inside system libraries (tools/lsan.supp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-sanitize"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DKALVOR_BENCH=OFF -DKALVOR_E2E_TESTS=OFF -DKALVOR_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" "${launcher[@]}"
cmake --build "$build" -j "$(nproc)"

# AddressSanitizer and LeakSanitizer write their reports into this folder;
# a test's child that has dropped to an unprivileged user writes there too.
# UndefinedBehaviorSanitizer, beside AddressSanitizer, writes to stderr
# whatever log_path says: its reports are found in ctest's log of every
# test's output (it also stops the process, which fails the test).
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
chmod 1777 "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_stack_use_after_return=1:strict_string_checks=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

status=0
# Not built here, and never run here should one appear in another folder.
ctest --test-dir "$build" --output-on-failure -j 2 -LE '^(e2e|wine)$' || status=$?
found=0
if compgen -G "$reports/*" >/dev/null; then
    cat "$reports"/* >&2
    found=1
fi
if grep -E -B2 -A20 'runtime error:|(Address|Leak|UndefinedBehavior)Sanitizer' \
    "$build/Testing/Temporary/LastTest.log" >&2; then
    found=1
fi
if [[ $found != 0 ]]; then
    echo "test-sanitizers.sh: sanitizer reports (above; the folder $reports)" >&2
    exit 1
fi
exit "$status"
