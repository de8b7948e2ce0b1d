#!/usr/bin/env python3
"""Rewrites a zip with its entries in name order and every time set to SOURCE_DATE_EPOCH,
so that its bytes depend on its content alone, not on the order in which a file system
lists a folder or on the clock.

  sorted_zip.py ZIP
"""

import os
import sys
import time
import zipfile


def rewrite(path):
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip holds no time before 1980
    with zipfile.ZipFile(path) as packed:
        entries = [(info, packed.read(info)) for info in packed.infolist()]
    rewritten = path + ".sorted"
    with zipfile.ZipFile(rewritten, "w") as out:
        for info, data in sorted(entries, key=lambda entry: entry[0].filename):
            kept = zipfile.ZipInfo(info.filename, stamp)
            kept.external_attr = info.external_attr
            kept.create_system = 3  # Unix, whose permission bits external_attr carries
            kept.compress_type = zipfile.ZIP_STORED if info.is_dir() else zipfile.ZIP_DEFLATED
            out.writestr(kept, data, compresslevel=9)
    os.replace(rewritten, path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rewrite(sys.argv[1])
