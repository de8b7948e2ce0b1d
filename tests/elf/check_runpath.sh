#!/usr/bin/env bash
# Fails when an ELF file of the build tree has an RPATH or RUNPATH entry that leaves its
# own folder: an empty or relative entry (read against the current folder), an absolute
# one, or $ORIGIN with a ".." in it. A library dropped in such a place would be loaded in
# place of the system's. Only $ORIGIN and folders below it are fine.
#   check_runpath.sh BUILD_DIR
set -euo pipefail
checked=0
bad=0
while IFS= read -r -d '' file; do
    [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == '177ELF' ]] || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" 2>/dev/null | sed -nE 's/.*\((RUNPATH|RPATH)\).*\[(.*)\]$/\2/p')
    [[ -n "$paths" ]] || continue
    IFS=: read -r -a entries <<<"$paths:"
    for entry in "${entries[@]}"; do
        if [[ ! "$entry" =~ ^(\$ORIGIN|\$\{ORIGIN\})(/|$) || "$entry" == *..* ]]; then
            echo "$file: search path [$paths] has the entry '${entry}'" >&2
            bad=$((bad + 1))
            break
        fi
    done
done < <(find "$1" -type f \( -perm -u+x -o -name '*.so*' \) -print0)
echo "ELF files checked: $checked; with a search path out of their folder: $bad"
((checked > 0 && bad == 0))
