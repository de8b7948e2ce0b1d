#!/usr/bin/env bash
# Signs one Windows file (an executable, a DLL, an installer) in place, with Authenticode,
# by the certificate and key the environment names:
#   ZEMBRAC_SIGN_CERT       a PEM file: the signing certificate, then any intermediates
#   ZEMBRAC_SIGN_KEY        its PEM private key, without a passphrase
#   ZEMBRAC_SIGN_TIMESTAMP  (optional) the address of an RFC 3161 timestamp server
# The signing time is the commit's (SOURCE_DATE_EPOCH), so without a timestamp server one
# file signed twice with one key gives the same bytes.
#   sign.sh FILE
set -euo pipefail
file=$1
if [[ -z "${ZEMBRAC_SIGN_CERT:-}" || -z "${ZEMBRAC_SIGN_KEY:-}" ]]; then
    echo "sign.sh: name both ZEMBRAC_SIGN_CERT and ZEMBRAC_SIGN_KEY" >&2
    exit 1
fi
options=(-certs "$ZEMBRAC_SIGN_CERT" -key "$ZEMBRAC_SIGN_KEY" -h sha256 -n Zembrac)
if [[ -n "${ZEMBRAC_SIGN_TIMESTAMP:-}" ]]; then
    options+=(-ts "$ZEMBRAC_SIGN_TIMESTAMP")
fi
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    options+=(-time "$SOURCE_DATE_EPOCH")
fi
rm -f "$file.signed"
osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
