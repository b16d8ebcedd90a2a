#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/install-packages.sh"
bash "$root/tools/build.sh"
# Every test runs without a display of its own: the window tests use Qt's
# offscreen platform, the end-to-end tests start their own Xvfb and CUPS.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure -j 2
if [[ -f "$root/tools/test-windows.sh" ]]; then
    bash "$root/tools/test-windows.sh"
fi
