#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/install-packages.sh"
bash "$root/tools/build.sh"
if [[ -x "$root/build/app/kalvor" ]]; then
    exec "$root/build/app/kalvor"
fi
echo "Built; the window is not part of this build yet."
