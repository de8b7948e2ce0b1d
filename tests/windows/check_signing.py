#!/usr/bin/env python3
"""Signed Windows packages, made and checked with a throwaway certificate.

  check_signing.py BUILD OUT

Makes a test certificate authority and a code-signing certificate it issued (both valid
from 2000, so the commit's time, which is the signing time, falls inside), packs the
installer and the zip again from the Windows build BUILD (no compiling: CPack stages the
built files and signs them) with ZEMBRAC_SIGN_CERT and ZEMBRAC_SIGN_KEY set, into OUT, and
checks with `osslsigncode verify` against the test authority: the installer, the
uninstaller inside it (extracted by installing, in the Wine test), and the program and its
skin engine in the zip. OUT/ca.pem is the authority, for the Wine test that installs the
signed installer.
"""

import datetime
import glob
import os
import subprocess
import sys
import tempfile
import zipfile

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID

VALID_FROM = datetime.datetime(2000, 1, 1)
VALID_UNTIL = datetime.datetime(2099, 12, 31)


def certificate(subject, issuer, key, issuer_key, authority):
    usage = dict.fromkeys(
        (
            "content_commitment",
            "key_encipherment",
            "data_encipherment",
            "key_agreement",
            "encipher_only",
            "decipher_only",
        ),
        False,
    )
    builder = (
        x509.CertificateBuilder()
        .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, subject)]))
        .issuer_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, issuer)]))
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(VALID_FROM)
        .not_valid_after(VALID_UNTIL)
        .add_extension(x509.BasicConstraints(ca=authority, path_length=None), critical=True)
        .add_extension(
            x509.KeyUsage(
                digital_signature=not authority,
                key_cert_sign=authority,
                crl_sign=authority,
                **usage,
            ),
            critical=True,
        )
    )
    if not authority:
        builder = builder.add_extension(
            x509.ExtendedKeyUsage([ExtendedKeyUsageOID.CODE_SIGNING]), critical=False
        )
    return builder.sign(issuer_key, hashes.SHA256())


def write_pem(path, *items):
    with open(path, "wb") as out:
        for item in items:
            if isinstance(item, rsa.RSAPrivateKey):
                out.write(
                    item.private_bytes(
                        serialization.Encoding.PEM,
                        serialization.PrivateFormat.PKCS8,
                        serialization.NoEncryption(),
                    )
                )
            else:
                out.write(item.public_bytes(serialization.Encoding.PEM))


def make_certificates(out):
    ca_key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
    key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
    ca = certificate("Zembrac Test CA", "Zembrac Test CA", ca_key, ca_key, True)
    signer = certificate("Zembrac Test Signing", "Zembrac Test CA", key, ca_key, False)
    write_pem(os.path.join(out, "ca.pem"), ca)
    write_pem(os.path.join(out, "signer.pem"), signer)
    write_pem(os.path.join(out, "signer.key"), key)


def verify(path, ca):
    """osslsigncode's verdict on one file, with its output; fails on a bad signature."""
    result = subprocess.run(
        ["osslsigncode", "verify", "-CAfile", ca, "-in", path], capture_output=True, text=True
    )
    if result.returncode != 0 or "Signature verification: ok" not in result.stdout:
        sys.exit(f"{path}: not signed by the test certificate\n{result.stdout}{result.stderr}")
    print(f"signed and verified: {os.path.basename(path)}")


def main(build, out):
    os.makedirs(out, exist_ok=True)
    for old in glob.glob(os.path.join(out, "zembrac-*")):
        os.remove(old)
    make_certificates(out)
    environment = dict(
        os.environ,
        ZEMBRAC_SIGN_CERT=os.path.join(out, "signer.pem"),
        ZEMBRAC_SIGN_KEY=os.path.join(out, "signer.key"),
    )
    environment.pop("ZEMBRAC_SIGN_TIMESTAMP", None)
    if "SOURCE_DATE_EPOCH" not in environment:
        environment["SOURCE_DATE_EPOCH"] = subprocess.run(
            ["git", "log", "-1", "--format=%ct"], capture_output=True, text=True, check=True
        ).stdout.strip()
    for generator in ("NSIS", "ZIP"):
        subprocess.run(
            ["cpack", "-G", generator, "-B", out],
            cwd=build,
            env=environment,
            check=True,
            stdout=subprocess.DEVNULL,
        )
    ca = os.path.join(out, "ca.pem")
    [installer] = glob.glob(os.path.join(out, "zembrac-*-win64-setup.exe"))
    verify(installer, ca)
    [archive] = glob.glob(os.path.join(out, "zembrac-*-win64.zip"))
    with tempfile.TemporaryDirectory() as unpacked, zipfile.ZipFile(archive) as packed:
        packed.extractall(unpacked)
        for name in ("zembrac.exe", "zembrac-skincheck.exe", "zembrac_skin.dll"):
            [path] = glob.glob(os.path.join(unpacked, "*", name))
            verify(path, ca)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
