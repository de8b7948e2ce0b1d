#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows (MinGW-w64, shared DLLs) from Debian's own qt6-base source,
# the same version as the host's Qt tools, into a cache outside the tree:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/zembrac/qt-<version>-mingw64-<key>
# The key is drawn from the source version, the compiler version, the toolchain file and the
# configure options, so a change to any of them builds afresh. A finished cache is reused.
# Beside Qt the cache keeps, under zembrac/, what the packages owe their users: Debian's
# source package as it was fetched (zembrac/source/), and the notices of the libraries
# built into each DLL with the text that names the source (zembrac/notices/, written by
# packaging/windows/notices.py).
# Prints one line per stage with its time; the last line of standard output is the prefix.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"

# shellcheck source=scripts/package-version.sh
source "$repo/scripts/package-version.sh"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
source_version=$(package_version source:Version qt6-base-dev)
compiler_version=$(package_version Version g++-mingw-w64-x86-64-posix)
translations_version=$(package_version source:Version qt6-translations-l10n)
upstream_version=${source_version%%+*}
upstream_version=${upstream_version%%-*}

# Core, Gui, Widgets and Test are all the program and its tests use.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    # OpenGL stays on: Qt 6.4's Windows platform plug-in does not build without it.
    # Debian's source holds no wintab header.
    -DFEATURE_tabletevent=OFF
    # What nothing ships or runs: the image plug-ins for GIF and ICO (JPEG stays: the
    # build converts the contact picture with it), the FreeType font engine (Windows draws
    # with its own) and with it the offscreen platform, the Direct2D platform plug-in
    # (Direct2D itself stays: Qt's DirectWrite font engine needs it) and the Windows Vista
    # style (the window draws with Fusion).
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_freetype=OFF
    -DFEATURE_direct2d1_1=OFF -DFEATURE_style_windowsvista=OFF
)
key=$(printf '%s\n' "$source_version" "$compiler_version" "${options[@]}" \
    "$(sha256sum <"$toolchain")" | sha256sum | cut -c1-12)
cache="${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/zembrac"
prefix="$cache/qt-$upstream_version-mingw64-$key"

stage_start=$SECONDS
stage_done() {
    echo "==> $1 ($((SECONDS - stage_start)) s)" >&2
    stage_start=$SECONDS
}

# Debian's qt6-base source into $1 (its .dsc, orig and debian tarballs), patched and
# unpacked into $1/source, and configured for Windows into $1/build.
fetch_and_configure() {
    local work=$1
    mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d"

    # A private source list: the machine's own Debian entries, as deb-src entries.
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$work/apt/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -nE 's/^deb[[:space:]]+/deb-src /p' "$file" >>"$work/apt/sources.list"
    done
    touch "$work/apt/sources.list"
    local apt_options=(
        -o "Dir::Etc::SourceList=$work/apt/sources.list"
        -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
        -o "Dir::State::Lists=$work/apt/lists"
        -o "APT::Sandbox::User=root"
    )
    apt-get "${apt_options[@]}" update -qq
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq \
        "qt6-base=$source_version" >/dev/null)
    stage_done "Downloaded Debian's qt6-base $source_version source"

    # dpkg-source applies Debian's patch series as it unpacks.
    dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/source" >"$work/unpack.log" 2>&1 || {
        cat "$work/unpack.log" >&2
        exit 1
    }
    stage_done "Unpacked the source and applied Debian's patches"

    cmake -S "$work/source" -B "$work/build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
        "${options[@]}" >"$work/configure.log" 2>&1 || {
        tail -40 "$work/configure.log" >&2
        rm -rf "$work/build"
        exit 1
    }
    stage_done "Configured Qt for x86_64-w64-mingw32"
}

# The source package and the notices, from the work folder $1 of a finished build (the
# notices come from what the compiler reported as it built each DLL).
keep_source_and_notices() {
    local work=$1 kept="$prefix/zembrac"
    rm -rf "$kept"
    mkdir -p "$kept/source"
    cp "$work"/qt6-base_*.dsc "$work"/qt6-base_*.tar.* "$kept/source/"
    python3 "$repo/packaging/windows/notices.py" index "$work/source" "$work/build" \
        "$kept/notices"
}

# What names the source of the DLLs, written anew each run so it follows this script.
write_source_text() {
    {
        echo "The Qt DLLs of this folder were built from Debian's source package qt6-base,"
        echo "version $source_version, made of these files:"
        echo
        (cd "$prefix/zembrac/source" && printf '    %s\n' qt6-base_*)
        echo
        echo "with Debian's patch series applied as dpkg-source unpacks it, by the MinGW-w64"
        echo "cross-compiler (g++-mingw-w64-x86-64-posix $compiler_version), with Qt's CMake"
        echo "options:"
        echo
        printf '    %s\n' "${options[@]}"
        echo
        echo "Those files, as they were fetched, are published beside the Zembrac packages, as"
        echo "zembrac-<version>-win64-qt-source.tar.xz, in its folder source/. Its folder"
        echo "rebuild/ holds what rebuilds the same DLLs on Debian 12: the script"
        echo "scripts/windows/build-qt.sh (with scripts/package-version.sh, which it reads),"
        echo "the toolchain file cmake/mingw-w64-x86_64.cmake and packaging/windows/notices.py,"
        echo "which writes these notices."
        echo
        echo "translations/qtbase_zh_CN.qm is Debian's build (package qt6-translations-l10n)"
        echo "of Debian's source package qt6-translations, version $translations_version, as"
        echo "Debian publishes it, with its .dsc naming its files and their checksums:"
        echo
        echo "    https://snapshot.debian.org/package/qt6-translations/$translations_version/"
    } >"$prefix/zembrac/notices/SOURCE.txt.new"
    # In one step: another build may be reading it.
    mv "$prefix/zembrac/notices/SOURCE.txt.new" "$prefix/zembrac/notices/SOURCE.txt"
}

if [[ -f "$prefix/.complete" ]]; then
    write_source_text
    stage_done "Qt $source_version for Windows: cached in $prefix"
    echo "$prefix"
    exit 0
fi
echo "==> Qt $source_version for Windows is not cached: building it once (about 45 min on 2 cores)" >&2

# The work folder stays until Qt is installed, so an interrupted build resumes where it
# stopped.
work="$cache/work-$key"
if [[ ! -f "$work/build/build.ninja" ]]; then
    rm -rf "$work" "$prefix"
    fetch_and_configure "$work"
else
    echo "==> Resuming the build in $work" >&2
fi

cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || {
    grep -B5 -A20 -m3 'FAILED\|error:' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2
    exit 1
}
stage_done "Built Qt"

cmake --install "$work/build" >/dev/null
keep_source_and_notices "$work"
write_source_text
touch "$prefix/.complete"
rm -rf "$work"
stage_done "Installed Qt into $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
