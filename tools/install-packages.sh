#!/usr/bin/env bash
# Installs the Debian packages of the given lists (default: tools/packages.txt)
# that are missing. A line "PACKAGE command=NAME" counts the package as there
# when the program NAME is on the PATH: Node.js from its own repository
# brings npm, and Debian's npm package would conflict with it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$@")
((${#lists[@]} > 0)) || lists=("$here/packages.txt")
missing=()
for list in "${lists[@]}"; do
    while read -r package provides; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        if [[ "$provides" == command=* ]] && command -v "${provides#command=}" >/dev/null; then
            continue
        fi
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done < "$list"
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
