#!/usr/bin/env bash
# Installs what Zembrac needs on Debian 12, and nothing that is already there:
#   install-deps.sh run    to build and run it (a virtual display included, for machines
#                          without one)
#   install-deps.sh test   that, everything the tests use, and the Windows cross-build
#   install-deps.sh windows what the Windows cross-build, installer and Wine runs need
#   install-deps.sh arm64  what the arm64 cross-build, its tests under qemu and its package
#                          need: the arm64 architecture added to dpkg, and its Qt. Installing
#                          arm64 libraries first upgrades their installed amd64 twins to the
#                          same version, so the test command installs these before it builds.
# Runs apt-get as root (through sudo when not root).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkgconf
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    fonts-arphic-uming fonts-noto-cjk qt6-translations-l10n python3
    xvfb xauth xdotool x11-utils imagemagick
)
windows_packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev xz-utils locales python3
    wine64 nsis osslsigncode python3-cryptography
)
arm64_packages=(
    cmake ninja-build pkgconf qt6-base-dev-tools dpkg-dev lintian python3
    crossbuild-essential-arm64 qemu-user-static
    qt6-base-dev:arm64 libgl-dev:arm64 libxcb1-dev:arm64
    fonts-arphic-uming fonts-noto-cjk qt6-translations-l10n
    xvfb xauth xdotool x11-utils imagemagick python3-pyatspi at-spi2-core dbus-bin dbus-daemon
)
mode="${1:-test}"
if [[ "$mode" == arm64 ]]; then
    packages=("${arm64_packages[@]}")
fi
if [[ "$mode" == windows ]]; then
    packages+=(openbox "${windows_packages[@]}")
fi
if [[ "$mode" == test ]]; then
    packages+=("${windows_packages[@]}")
    packages+=(
        openbox weston qt6-wayland adwaita-qt6 qt6-gtk-platformtheme
        python3 python3-pyatspi at-spi2-core dbus-bin dbus-daemon
        dpkg-dev file desktop-file-utils appstream lintian
        clang clang-format clang-tidy libclang-rt-14-dev qt6-base-private-dev strace ccache
        black flake8 shellcheck
    )
fi

# shellcheck source=scripts/package-version.sh
source "$(dirname "$0")/package-version.sh"
missing=()
foreign=()
for package in "${packages[@]}"; do
    if ! package_version Version "$package" >/dev/null 2>&1; then
        missing+=("$package")
        if [[ "$package" == *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "${package#*:}"; then
            foreign+=("${package#*:}")
        fi
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi
for architecture in $(printf '%s\n' "${foreign[@]}" | sort -u); do
    echo "Adding the architecture $architecture to dpkg"
    "${as_root[@]}" dpkg --add-architecture "$architecture"
done
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
