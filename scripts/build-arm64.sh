#!/usr/bin/env bash
# Builds Zembrac for 64-bit ARM Linux (arm64) on Debian 12 amd64, as one command on a fresh
# machine: installs what is missing (the arm64 architecture and its Qt, the cross-compiler,
# qemu), cross-builds the program and its tests into build-arm64/, runs the tests under
# qemu (the Qt Test suites, and one end-to-end smoke run of the program on a virtual X
# display), and packs
#   build-arm64/zembrac_2.0.0_arm64.deb    the Debian package
#   build-arm64/SHA256SUMS                  its checksum
# The package takes its times from the last commit, so two builds of one commit give the
# same bytes. ZEMBRAC_BUILD_TESTS=OFF leaves the tests out (the package is the same).
#   build-arm64.sh [AMD64_DEB]   with the amd64 package, the arm64 one is held against it
#                                (tests/package/check_arm64_package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
# shellcheck source=scripts/stages.sh
source scripts/stages.sh

start_cross_build arm64 arm64

tests=${ZEMBRAC_BUILD_TESTS:-ON}
host_multiarch=$(dpkg-architecture -qDEB_BUILD_MULTIARCH)
configure_and_build build-arm64 \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$host_multiarch/cmake" \
    -DZEMBRAC_WERROR=ON -DZEMBRAC_BUILD_TESTS="$tests"
stage_done "Cross-built Zembrac and its tests for arm64 into build-arm64/"

if [[ "$tests" == ON ]]; then
    ctest --test-dir build-arm64 --output-on-failure --timeout 900
    stage_done "Ran the arm64 tests under qemu"
fi

rm -f build-arm64/zembrac_*.deb build-arm64/SHA256SUMS
(cd build-arm64 && cpack -G DEB >cpack-deb.log 2>&1) || {
    tail -40 build-arm64/cpack-deb.log >&2
    exit 1
}
rm -rf build-arm64/_CPack_Packages
(cd build-arm64 && sha256sum zembrac_*_arm64.deb >SHA256SUMS)
stage_done "Packed the Debian package"
if (($# > 0)); then
    bash tests/package/check_arm64_package.sh build-arm64/zembrac_*_arm64.deb "$1" \
        build-arm64/geometry.json
    stage_done "Held the package against the amd64 one"
fi
for package in build-arm64/zembrac_*_arm64.deb; do
    echo "    $package ($(du -h "$package" | cut -f1))"
done
echo "==> Done in $((SECONDS - start)) s"
