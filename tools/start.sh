#!/usr/bin/env bash
# Installs what is missing, builds the program, and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/install-packages.sh" "$root/tools/packages.txt"
bash "$root/tools/build.sh" -DBUILD_TESTING=OFF -DKALVOR_BENCH=OFF
exec "$root/build/app/kalvor"
