# shellcheck shell=bash
# The version of an installed Debian package, as one architecture has it: the one named
# after a colon, else this machine's own; a package of architecture "all" serves any.
# With a second architecture added to dpkg (arm64 beside amd64), a package installed for
# both is listed once for each, and a plain dpkg-query prints their versions run together.
#   source scripts/package-version.sh
#   package_version source:Version qt6-base-dev
#   package_version Version qt6-base-dev:arm64
# Fails, with one line on standard error, when the package is not installed so.
package_version() { # FIELD PACKAGE[:ARCHITECTURE]
    local name=${2%%:*} architecture version
    architecture=$(dpkg --print-architecture)
    [[ "$2" == *:* ]] && architecture=${2#*:}
    version=$(dpkg-query -W -f="\${Architecture}\t\${Status}\t\${$1}\n" "$name" 2>/dev/null |
        awk -F '\t' -v wanted="$architecture" \
            '($1 == wanted || $1 == "all") && $2 == "install ok installed" { print $3; exit }')
    if [[ -z "$version" ]]; then
        echo "$name is not installed for $architecture" >&2
        return 1
    fi
    echo "$version"
}
