#!/usr/bin/env bash
# Builds the Debian package build-package/kalvor_<version>_amd64.deb: the
# program in the installed layout (set-ups in ~/.config/kalvor). Extra
# arguments go to cmake. Install it with apt-get install ./build-package/kalvor_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/install-packages.sh" "$root/tools/packages.txt"
# Debian's hardening flags: fortified calls, stack protection, full RELRO.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$root/build-package" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DKALVOR_LAYOUT=installed -DBUILD_TESTING=OFF -DKALVOR_BENCH=OFF "$@"
cmake --build "$root/build-package" -j "$(nproc)"
rm -f "$root"/build-package/kalvor_*.deb
(cd "$root/build-package" && cpack -G DEB)
