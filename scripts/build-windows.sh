#!/usr/bin/env bash
# Builds Zembrac for 64-bit Windows on Debian 12, as one command on a fresh machine:
# installs what is missing (MinGW-w64, Wine, NSIS, ...), builds Qt for Windows once into
# a cache outside the tree (about 45 min on 2 cores the first time), cross-builds the
# program and its tests into build-windows/, and packs
#   build-windows/zembrac-2.0.0-win64-setup.exe        the installer
#   build-windows/zembrac-2.0.0-win64.zip              the portable program folder
#   build-windows/zembrac-2.0.0-win64-qt-source.tar.xz the source of the Qt DLLs they ship
#   build-windows/SHA256SUMS                           the checksums of those three
# Every package takes its times from the last commit, so two builds of one commit give the
# same bytes. ZEMBRAC_BUILD_TESTS=OFF leaves the tests out, ZEMBRAC_BUILD_BENCH=ON adds the
# benchmark programs (the packages are the same either way).
# With ZEMBRAC_SIGN_CERT and ZEMBRAC_SIGN_KEY set, the program, its skin engine, the
# uninstaller and the installer are signed (packaging/windows/sign.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
# shellcheck source=scripts/stages.sh
source scripts/stages.sh

start_cross_build windows Windows

qt_prefix=$(scripts/windows/build-qt.sh | tail -n 1)
stage_start=$SECONDS

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
configure_and_build build-windows \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DZEMBRAC_WERROR=ON -DZEMBRAC_BUILD_TESTS="${ZEMBRAC_BUILD_TESTS:-ON}" \
    -DZEMBRAC_BUILD_BENCH="${ZEMBRAC_BUILD_BENCH:-OFF}"
stage_done "Cross-built Zembrac and its tests for Windows into build-windows/"

rm -f build-windows/zembrac-*-win64* build-windows/SHA256SUMS
(cd build-windows && cpack -G NSIS >cpack-nsis.log 2>&1 && cpack -G ZIP >cpack-zip.log 2>&1) || {
    tail -40 build-windows/cpack-*.log >&2
    exit 1
}
rm -rf build-windows/_CPack_Packages
python3 packaging/windows/sorted_zip.py build-windows/zembrac-*-win64.zip
# The Qt source as fetched from Debian (the .dsc with its orig and debian tarballs), so
# the source of the DLLs is had from the same place as the DLLs, and beside it (rebuild/)
# the files of this tree that rebuild them.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
rebuild_files=(scripts/windows/build-qt.sh scripts/package-version.sh cmake/mingw-w64-x86_64.cmake
    packaging/windows/notices.py)
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode=a+rX,u+w,go-w --format=gnu -cf - -C "$qt_prefix/zembrac" source \
    -C "$PWD" --transform='s,^\(scripts\|cmake\|packaging\)/,rebuild/\1/,' "${rebuild_files[@]}" |
    xz -0 -T1 >"build-windows/zembrac-$version-win64-qt-source.tar.xz"
(cd build-windows && sha256sum zembrac-*-win64* >SHA256SUMS)
stage_done "Packed the installer, the zip and Qt's source"
for package in build-windows/zembrac-*-win64*; do
    echo "    $package ($(du -h "$package" | cut -f1))"
done
echo "==> Done in $((SECONDS - start)) s"
