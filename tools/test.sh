#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/install-packages.sh" "$root/tools/packages.txt" "$root/tools/packages-test.txt"
bash "$root/tools/build.sh" -DBUILD_TESTING=ON -DKALVOR_BENCH=ON -DKALVOR_WERROR=ON
# Every test runs without a display of its own: the window tests use Qt's
# offscreen platform, the end-to-end tests start their own Xvfb and CUPS.
export QT_QPA_PLATFORM=offscreen
# The ZPL renderer the zpl-render tests draw the writer's jobs with, as
# package-lock.json pins it.
npm ci --prefix "$root/tests/zpl-render" --no-audit --no-fund --loglevel=error >/dev/null
ctest --test-dir "$root/build" --output-on-failure -j 2
# The unit, CUPS and window tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, built apart in build-sanitize/.
bash "$root/tools/test-sanitizers.sh"
# The Debian package, built apart in build-package/, extracted and started as
# an installed program.
bash "$root/tools/package.sh" -DKALVOR_WERROR=ON
packages=("$root"/build-package/kalvor_*_amd64.deb)
KALVOR_PACKAGE="${packages[0]}" ctest --test-dir "$root/build" --output-on-failure -R '^Package\.'
bash "$root/tools/test-windows.sh"

# The program as users and packagers build it: the optimiser's extra
# warnings must not break it.
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DKALVOR_BENCH=OFF -DKALVOR_WERROR=ON
cmake --build "$root/build-release" -j "$(nproc)" --target kalvor
