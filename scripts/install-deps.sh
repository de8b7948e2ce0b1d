#!/usr/bin/env bash
# Installs what Zembrac needs to build, run and test on Debian 12, and nothing that is
# already there. Runs apt-get as root (through sudo when not root).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkgconf
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-arphic-uming fonts-noto-cjk qt6-translations-l10n libxcb1-dev
    xvfb xauth xdotool x11-utils imagemagick openbox weston qt6-wayland adwaita-qt6
    python3 python3-pyatspi at-spi2-core dbus-bin dbus-daemon
    dpkg-dev file desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
