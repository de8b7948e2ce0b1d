#!/usr/bin/env python3
"""Every image of a Windows icon is black wherever its mask is transparent.

  check_icon.py FILE... [--images SIZExBITS,...]

Each FILE is an icon file (.ico) or a Windows program (.exe, .dll), whose icons are read
from its resources. Windows draws an icon's 1-bit mask with AND and its colour image with
XOR: a colour pixel that is not black under a transparent mask bit inverts whatever lies
under the icon, a square of wrong colours around the picture. Exits 1 naming each image
with such pixels (or with no transparent pixel at all, or no images); with --images, also
when a file's images are not exactly those (for example 16x4,32x8). Used as a module by
test_installed.py.
"""

import struct
import sys

RT_ICON = 3
RT_GROUP_ICON = 14


class IconImage:
    """One image of an icon: its size, depth, and the colour of each pixel under a
    transparent mask bit that is not black."""

    def __init__(self, where, data):
        self.where = where
        if data.startswith(b"\x89PNG"):
            # A PNG image carries its own alpha channel and no mask.
            self.png = True
            self.width, self.height = struct.unpack(">II", data[16:24])
            self.bits = data[24] * {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[data[25]]
            self.transparent = 0
            self.wrong = []
            return
        self.png = False
        header, width, height, _, bits, compression = struct.unpack("<IiiHHI", data[:20])
        colours = struct.unpack("<I", data[32:36])[0]
        if compression not in (0, 3):
            raise ValueError(f"{where}: compressed bitmap ({compression})")
        height //= 2  # the colour rows and the mask rows
        self.width, self.height, self.bits = width, height, bits
        palette = []
        at = header
        if bits <= 8:
            count = colours or 1 << bits
            for i in range(count):
                blue, green, red, _ = data[at + 4 * i : at + 4 * i + 4]
                palette.append((red, green, blue))
            at += 4 * count
        elif compression == 3:
            at += 12  # the three bit fields
        stride = (width * bits + 31) // 32 * 4
        mask_stride = (width + 31) // 32 * 4
        mask_at = at + stride * height
        if len(data) < mask_at + mask_stride * height:
            raise ValueError(f"{where}: {len(data)} bytes, too short for its bitmap")
        self.transparent = 0
        self.wrong = []
        for row in range(height):  # bottom-up: row 0 is the lowest
            colour_row = data[at + row * stride : at + (row + 1) * stride]
            mask_row = data[mask_at + row * mask_stride : mask_at + (row + 1) * mask_stride]
            for x in range(width):
                if not mask_row[x // 8] & 0x80 >> x % 8:
                    continue
                self.transparent += 1
                colour = self._pixel(colour_row, x, palette)
                if colour != (0, 0, 0):
                    self.wrong.append((x, height - 1 - row, colour))

    def _pixel(self, row, x, palette):
        bits = self.bits
        if bits <= 8:
            byte = row[x * bits // 8]
            shift = 8 - bits - (x * bits) % 8
            return palette[byte >> shift & (1 << bits) - 1]
        if bits == 24:
            blue, green, red = row[3 * x : 3 * x + 3]
            return (red, green, blue)
        if bits == 32:
            blue, green, red, _ = row[4 * x : 4 * x + 4]
            return (red, green, blue)
        value = struct.unpack("<H", row[2 * x : 2 * x + 2])[0]
        return (value >> 10 & 31, value >> 5 & 31, value & 31)

    @property
    def name(self):
        return f"{self.width}x{self.bits}"

    def faults(self):
        if self.png:
            return []
        if self.wrong:
            x, y, colour = self.wrong[0]
            return [
                f"{self.where}: {len(self.wrong)} of {self.transparent} pixels under the "
                f"transparent mask are not black, the first at ({x}, {y}): {colour}"
            ]
        if self.transparent == 0:
            return [f"{self.where}: no pixel of the mask is transparent"]
        return []


def ico_images(path, data):
    _, kind, count = struct.unpack("<HHH", data[:6])
    if kind != 1:
        raise ValueError(f"{path}: not an icon file")
    images = []
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack(
            "<BBBBHHII", data[6 + 16 * i : 22 + 16 * i]
        )
        where = f"{path}, image {i + 1} ({width or 256} px, {bits} bits)"
        images.append(IconImage(where, data[offset : offset + size]))
    return images


def pe_resources(data):
    """The program's resources as {type: {name: [(language, bytes)]}}."""
    pe = struct.unpack("<I", data[0x3C:0x40])[0]
    if data[pe : pe + 4] != b"PE\0\0":
        raise ValueError("not a Windows program")
    sections, optional_size = struct.unpack("<H12xH", data[pe + 6 : pe + 22])
    optional = pe + 24
    magic = struct.unpack("<H", data[optional : optional + 2])[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack("<I", data[directories + 16 : directories + 20])[0]
    table = optional + optional_size
    spans = []
    for i in range(sections):
        entry = data[table + 40 * i : table + 40 * (i + 1)]
        size, rva, raw_size, raw = struct.unpack("<IIII", entry[8:24])
        spans.append((rva, max(size, raw_size), raw))

    def offset_of(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return rva - start + raw
        raise ValueError(f"address {rva:#x} is in no section")

    base = offset_of(resource_rva)

    def directory(at):
        named, numbered = struct.unpack("<HH", data[at + 12 : at + 16])
        for i in range(named + numbered):
            name, target = struct.unpack("<II", data[at + 16 + 8 * i : at + 24 + 8 * i])
            if name & 0x80000000:  # a name: its length in UTF-16 units, then the name
                at_name = base + (name & 0x7FFFFFFF)
                length = struct.unpack("<H", data[at_name : at_name + 2])[0]
                name = data[at_name + 2 : at_name + 2 + 2 * length].decode("utf-16-le")
            yield name, target

    resources = {}
    for kind, kind_target in directory(base):
        names = resources.setdefault(kind, {})
        for name, name_target in directory(base + (kind_target & 0x7FFFFFFF)):
            for language, leaf in directory(base + (name_target & 0x7FFFFFFF)):
                rva, size = struct.unpack("<II", data[base + leaf : base + leaf + 8])
                start = offset_of(rva)
                names.setdefault(name, []).append((language, data[start : start + size]))
    return resources


def exe_images(path, data):
    resources = pe_resources(data)
    icons = {name: found[0][1] for name, found in resources.get(RT_ICON, {}).items()}
    images = []
    for group, found in sorted(resources.get(RT_GROUP_ICON, {}).items(), key=str):
        for language, entries in found:
            count = struct.unpack("<H", entries[4:6])[0]
            for i in range(count):
                entry = entries[6 + 14 * i : 20 + 14 * i]
                width, _, _, _, _, bits, _, icon = struct.unpack("<BBBBHHIH", entry)
                where = f"{path}, icon {group}, image {i + 1} ({width or 256} px, {bits} bits)"
                if icon not in icons:
                    raise ValueError(f"{where}: no icon resource {icon}")
                images.append(IconImage(where, icons[icon]))
    return images


def images_of(path):
    with open(path, "rb") as file:
        data = file.read()
    if data.startswith(b"MZ"):
        return exe_images(path, data)
    return ico_images(path, data)


def faults_of(path, expected=None):
    """What is wrong with the icons of one file, as lines; none when all is well."""
    images = images_of(path)
    if not images:
        return [f"{path}: no icon"]
    faults = [fault for image in images for fault in image.faults()]
    names = sorted(image.name for image in images)
    if expected is not None and names != sorted(expected):
        faults.append(f"{path}: images {', '.join(names)}, where {', '.join(expected)} belong")
    return faults


def main(arguments):
    expected = None
    if "--images" in arguments:
        at = arguments.index("--images")
        expected = arguments[at + 1].split(",")
        del arguments[at : at + 2]
    if not arguments:
        sys.exit(__doc__)
    faults = []
    for path in arguments:
        found = faults_of(path, expected)
        if not found:
            images = images_of(path)
            print(f"{path}: {len(images)} images, black under every transparent mask bit")
        faults += found
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
