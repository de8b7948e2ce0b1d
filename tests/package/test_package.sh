#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, checks the installed program on
# a virtual display, then removes the package and checks that nothing is left behind.
#   test_package.sh SOURCE_DIR WORK_DIR
# Needs root (it installs a package); exits 77 (skipped) otherwise.
set -euo pipefail
source_dir=$1
work=$2

if ((EUID != 0)); then
    echo "skipped: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${Status}' zembrac 2>/dev/null | grep -q "install ok installed"; then
    echo "zembrac is already installed on this machine; remove it first"
    exit 1
fi

cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
cmake --build "$work"
(cd "$work" && cpack -G DEB >/dev/null)
package=$(ls "$work"/zembrac_*_*.deb)
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"
dpkg-deb -I "$package" | grep -E "^ (Depends|Installed-Size):"

desktop-file-validate "$source_dir/packaging/org.zembrac.Zembrac.desktop"
appstreamcli validate --no-net "$source_dir/packaging/org.zembrac.Zembrac.metainfo.xml"
# Lintian's errors and warnings fail the test; an override would need a one-line reason.
lintian --fail-on error,warning "$package"
# No maintainer scripts: nothing runs as root on install (no ldconfig for the private
# skin engine either).
control=$(mktemp -d)
dpkg-deb -e "$package" "$control"
scripts=""
for file in "$control"/*; do
    case "$(basename "$file")" in
    control | md5sums) ;;
    *) scripts+=" $(basename "$file")" ;;
    esac
done
rm -rf "$control"
[[ -z "$scripts" ]] || { echo "unexpected maintainer scripts: $scripts"; exit 1; }

cleanup() { DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zembrac >/dev/null 2>&1 || true; }
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null

libdir=$(dpkg -L zembrac | grep '/zembrac/zembrac$' | xargs dirname)
for file in /usr/bin/zembrac "$libdir/zembrac" "$libdir/zembrac_skin.so" "$libdir/abc.she" \
            "$libdir/ua/12.png" "$libdir/ua/22.png" "$libdir/ua/12@2x.png" "$libdir/ua/22@2x.png" \
            /usr/bin/zembrac-skincheck "$libdir/zembrac-skincheck" \
            /usr/share/applications/org.zembrac.Zembrac.desktop \
            /usr/share/icons/hicolor/48x48/apps/org.zembrac.Zembrac.png \
            /usr/share/doc/zembrac/使用说明.txt /usr/share/man/man1/zembrac.1.gz \
            /usr/share/man/zh_CN/man1/zembrac.1.gz /usr/share/man/man1/zembrac-skincheck.1.gz \
            /usr/share/man/zh_CN/man1/zembrac-skincheck.1.gz; do
    [[ -e "$file" ]] || { echo "missing after install: $file"; exit 1; }
done
[[ "$(command -v zembrac)" == /usr/bin/zembrac ]]
# The guide as its source has it, and the Chinese manual page made from it. The guide
# names every control, status line and message as the program has them.
cmp /usr/share/doc/zembrac/使用说明.txt "$source_dir/docs/使用说明.txt"
/usr/bin/python3 "$(dirname "$0")/check_guide.py" "$source_dir" /usr/share/doc/zembrac/使用说明.txt
LC_ALL=C.UTF-8 MANWIDTH=80 man -l /usr/share/man/zh_CN/man1/zembrac.1.gz | grep -q "四个输入框"
# Each page by name, in each language, as a page in ASCII tells a user to ask for it.
for page in zembrac zembrac-skincheck; do
    chinese=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -L zh_CN "$page")
    english=$(LC_ALL=C MANWIDTH=80 man -L C "$page")
    [[ "$chinese" == *$'\n名称\n'* && "$english" == *$'\nNAME\n'* ]] ||
        { echo "man -L zh_CN $page or man -L C $page shows another page"; exit 1; }
done
# The skin checker, installed: the shipped skin is applied.
zembrac-skincheck "$libdir/abc.she" | grep -q "would be applied"
# Every manual page, rendered under LANG=C and LANG=zh_CN.UTF-8: no warning, and the
# files each names, whole, where they are.
mapfile -t pages < <(dpkg -L zembrac | grep -E '^/usr/share/man/.*\.gz$')
/usr/bin/python3 "$(dirname "$0")/check_manpages.py" "${pages[@]}"

# The window's geometry, as the package build wrote it from the control table.
ZEMBRAC_GEOMETRY="$work/geometry.json" \
    /usr/bin/python3 "$(dirname "$0")/check_installed.py" /usr/bin/zembrac

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zembrac >/dev/null
trap - EXIT
for leftover in /usr/bin/zembrac /usr/bin/zembrac-skincheck "$libdir" /usr/share/doc/zembrac \
                /usr/share/man/zh_CN/man1/zembrac.1.gz /usr/share/man/zh_CN/man1/zembrac-skincheck.1.gz \
                /usr/share/applications/org.zembrac.Zembrac.desktop; do
    [[ ! -e "$leftover" ]] || { echo "left behind after removal: $leftover"; exit 1; }
done
echo "installed, ran and removed cleanly"
