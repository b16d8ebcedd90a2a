#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/install-packages.sh" "$root/tools/packages.txt" "$root/tools/packages-test.txt"
bash "$root/tools/build.sh" -DBUILD_TESTING=ON -DKALVOR_BENCH=ON
# Every test runs without a display of its own: the window tests use Qt's
# offscreen platform, the end-to-end tests start their own Xvfb and CUPS.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure -j 2
bash "$root/tools/test-windows.sh"
