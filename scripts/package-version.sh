# shellcheck shell=bash
# The version of an installed Debian package, as this machine's own architecture (or
# "all") has it. With a second architecture added to dpkg (arm64 beside amd64), a package
# installed for both is listed once for each, and a plain dpkg-query prints their
# versions run together.
#   source scripts/package-version.sh
#   package_version source:Version qt6-base-dev
package_version() { # FIELD PACKAGE
    local native version
    native=$(dpkg --print-architecture)
    version=$(dpkg-query -W -f="\${Architecture}\t\${Status}\t\${$1}\n" "$2" | awk -F '\t' \
        -v native="$native" '($1 == native || $1 == "all") && $2 == "install ok installed" {
            print $3; exit }')
    if [[ -z "$version" ]]; then
        echo "$2 is not installed for $native" >&2
        return 1
    fi
    echo "$version"
}
