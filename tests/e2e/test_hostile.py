"""The real program in hostile program folders: skins and pictures that could block,
explode or mislead it, and a folder whose name is not text. In each the window shows, the
run keeps its pace and Exit is immediate."""

import os
import shutil
import struct
import subprocess
import tempfile
import contextlib
import time
import unittest
import zlib

from harness import VOTE_GREEN, Display, Program, is_blue, is_red, near, share, wait_for

QT_PLUGINS = subprocess.run(
    ["/usr/lib/qt6/bin/qtpaths", "--query", "QT_INSTALL_PLUGINS"],
    capture_output=True,
    check=True,
).stdout.strip()
HUGE_SIDE = 5792  # 33.5 megapixels, just under Qt's own image limit
# The window answers within this while pictures are decoded. The figure is a round trip
# through accessibility: about 10 ms on an idle machine, up to 80 ms on a loaded one, where
# decoding in the window's thread stalled it for 760 ms at each picture.
LONGEST_STALL = 0.25


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(side, pixel_data, colour_type=0, padding=b""):
    """A PNG of side x side pixels, 8-bit grey (or RGB, colour type 2), from raw pixel data
    (each row a filter byte and its pixels), with an optional comment chunk to set the
    file's size."""
    return b"".join(
        (
            b"\x89PNG\r\n\x1a\n",
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, colour_type, 0, 0, 0)),
            png_chunk(b"tEXt", b"Comment\0" + padding) if padding else b"",
            png_chunk(b"IDAT", zlib.compress(pixel_data, 9)),
            png_chunk(b"IEND", b""),
        )
    )


def write_png(path, side, pixel_data):
    with open(path, "wb") as out:
        out.write(png(side, pixel_data))


def huge_png(path):
    """A small PNG (about 100 KB) whose header announces HUGE_SIDE x HUGE_SIDE pixels."""
    write_png(path, HUGE_SIDE, (b"\0" * (HUGE_SIDE + 1)) * HUGE_SIDE)


def zeros_png(path):
    """A 64 x 64 header followed by 300 MB of zeros as pixel data: a 0.3 MB file."""
    write_png(path, 64, bytes(300 * 1024 * 1024))


def bomb_png(path, inflated):
    """A 64 x 64 header whose pixel data inflates to `inflated` bytes of zeros: about a
    thousandth of that on disk."""
    packer = zlib.compressobj(9)
    chunk = bytes(64 * 1024 * 1024)
    data = b"".join(packer.compress(chunk) for _ in range(inflated // len(chunk)))
    data += packer.flush()
    with open(path, "wb") as out:
        out.write(
            b"".join(
                (
                    b"\x89PNG\r\n\x1a\n",
                    png_chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 64, 8, 0, 0, 0, 0)),
                    png_chunk(b"IDAT", data),
                    png_chunk(b"IEND", b""),
                )
            )
        )


def cpu_seconds(pid):
    """User and system time a process has used so far."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def skin(text):
    def write(folder):
        with open(os.path.join(folder, b"abc.she"), "w", encoding="utf-8") as out:
            out.write(text.replace("FOLDER", os.fsdecode(folder)))

    return write


def pipe_named(*parts):
    def make(folder):
        path = os.path.join(folder, *parts)
        os.remove(path) if os.path.lexists(path) else None
        os.mkfifo(path)

    return make


def both(*makers):
    def make(folder):
        for maker in makers:
            maker(folder)

    return make


def qt_settings(folder):
    """A qt.conf that would send Qt to look for its plug-ins where there are none."""
    with open(os.path.join(folder, b"qt.conf"), "w", encoding="utf-8") as out:
        out.write("[Paths]\nPrefix = /nonexistent\nPlugins = /nonexistent\n")


def qt_plugins(folder):
    """Qt plug-in folders in the program folder, each holding a real Qt plug-in: one for
    PNG pictures among them, which Qt itself does not have."""
    qt_plugin = os.path.join(QT_PLUGINS, b"imageformats", b"libqjpeg.so")
    for kind, name in (
        (b"imageformats", b"libqpng.so"),
        (b"platforms", b"libqxcb.so"),
        (b"platformthemes", b"libqgtk3.so"),
        (b"styles", b"libqwindowsstyle.so"),
    ):
        os.makedirs(os.path.join(folder, kind))
        os.symlink(qt_plugin, os.path.join(folder, kind, name))


def huge_pictures(folder):
    for name in (b"12.png", b"22.png"):
        huge_png(os.path.join(folder, b"ua", name))


def folders_for_pictures(folder):
    for name in (b"12.png", b"22.png"):
        os.remove(os.path.join(folder, b"ua", name))
        os.mkdir(os.path.join(folder, b"ua", name))


def zeros_pictures(folder):
    for name in (b"12.png", b"22.png", b"12@2x.png", b"22@2x.png"):
        zeros_png(os.path.join(folder, b"ua", name))


def engine_pipe(name):
    def make(folder):
        if name == b"zembrac_skin.so":
            os.remove(os.path.join(folder, name))
        pipe_named(name)(folder)

    return make


SWAP_LOOP = """
import os, sys
link, small, hostile = (os.fsencode(arg) for arg in sys.argv[1:])
swapped = link + b".swap"
while True:
    for target in (small, hostile):
        if os.path.lexists(swapped):
            os.remove(swapped)
        os.symlink(target, swapped)
        os.replace(swapped, link)
"""


class Swapper:
    """Swaps a symlink between a small regular file and a hostile one (a pipe or
    /dev/zero) as fast as it can, from a process of its own, while the program runs."""

    def __init__(self, link, small, hostile):
        self.arguments = [os.fsdecode(link), os.fsdecode(small), os.fsdecode(hostile)]
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", SWAP_LOOP, *self.arguments])
        return self

    def __exit__(self, *exc):
        self.process.kill()
        self.process.wait()


def swapped(*parts, hostile):
    """Makes parts a symlink that a Swapper swaps; returns the maker and the swapper's
    starter."""

    def make(folder):
        path = os.path.join(folder, *parts)
        small = path + b".small"
        os.replace(path, small)
        target = hostile
        if hostile == "pipe":
            target = path + b".pipe"
            os.mkfifo(target)
        os.symlink(small, path)
        return Swapper(path, small, target)

    return make


def big_skin(folder):
    with open(os.path.join(folder, b"abc.she"), "w", encoding="utf-8") as out:
        out.write("QLabel { color: #000000; }\n" * 100000)  # 2.7 MB


MIB = 1024 * 1024


def escapes_skin(size):
    """A skin of `size` bytes that is nearly all escapes of one character."""
    return skin("QLabel { border-radius: " + "\\31" * ((size - 40) // 3) + "px }")


def rules_skin(size):
    return skin("*{color:red}" * (size // 12))


def compiled_engine(
    source,
    name=b"zembrac_skin.so",
    outside=False,
    language="c",
    libraries=(),
    machine=None,
    link=os.symlink,
):
    """An engine compiled from source in C (or C++); `outside` puts it beside the program
    folder and leaves a link to it under the engine's name (made by `link`: os.symlink or
    os.link). MARKER in the source names a file that only the engine's code can write.
    `libraries` are linked in and then removed, and `machine` rewrites the ELF header's
    machine, as for another processor."""

    def make(folder):
        where = os.path.dirname(folder) if outside else folder
        library = os.path.join(where, b"elsewhere.so" if outside else name)
        marker = os.path.join(where, b"engine-ran")
        compiler, suffix = ("c++", ".cpp") if language == "c++" else ("cc", ".c")
        with tempfile.TemporaryDirectory() as scratch:
            source_file = os.path.join(scratch, "engine" + suffix)
            with open(source_file, "w") as out:
                out.write(source.replace("MARKER", os.fsdecode(marker)))
            linked = []
            for needed in libraries:
                stub = os.path.join(scratch, "stub.c")
                with open(stub, "w") as out:
                    out.write("int stub(void) { return 0; }\n")
                subprocess.run(
                    [
                        "cc",
                        "-shared",
                        "-fPIC",
                        "-o",
                        os.path.join(scratch, f"lib{needed}.so"),
                        stub,
                    ],
                    check=True,
                )
                linked += ["-Wl,--no-as-needed", f"-L{scratch}", f"-l{needed}"]
            subprocess.run(
                [compiler, "-shared", "-fPIC", "-o", library, source_file, *linked], check=True
            )
        if machine is not None:
            with open(library, "r+b") as elf:
                elf.seek(18)  # e_machine
                elf.write(machine.to_bytes(2, "little"))
        if outside:
            os.remove(os.path.join(folder, name))
            link(library, os.path.join(folder, name))

    return make


def engine_of_two_names(folder):
    """The engine as built, with a second name in the program folder."""
    compiled_engine(ENGINE_THAT_RUNS)(folder)
    os.link(os.path.join(folder, b"zembrac_skin.so"), os.path.join(folder, b"spare.so"))


def engine_of_another_owner(folder):
    """An engine owned by nobody (uid 65534) in a folder of the user running the tests."""
    compiled_engine(ENGINE_THAT_RUNS)(folder)
    os.chown(os.path.join(folder, b"zembrac_skin.so"), 65534, 65534)


ENGINE_THAT_RUNS = """
#include <stdio.h>
__attribute__((constructor)) static void ran(void) { fclose(fopen("MARKER", "w")); }
int SkinH_AttachEx(const char *a, const char *b) { (void)a; (void)b; return 1; }
"""
ENGINE_WITH_A_DATA_ENTRY = """
int SkinH_AttachEx[64] = {1};
"""
ENGINE_WITHOUT_THE_ENTRY = """
int SkinH_Attach(const char *a) { (void)a; return 1; }
"""
ENGINE_THAT_NEEDS_A_LIBRARY = """
int stub(void);
int SkinH_AttachEx(const char *a, const char *b) { (void)a; (void)b; return stub(); }
"""
ENGINE_WHOSE_ENTRY_THROWS = """
#include <stdexcept>
extern "C" int SkinH_AttachEx(const char *, const char *) { throw std::runtime_error("no"); }
"""
EM_AARCH64 = 183


def empty_engine(folder):
    with open(os.path.join(folder, b"zembrac_skin.so"), "wb"):
        pass


def noise_pictures(folder):
    """Pictures of just under 8 MiB, the most the pane reads: 1600 x 1600 pixels of
    noise, which no compression shrinks."""
    side = 1600
    for name in (b"12.png", b"22.png"):
        pixels = b"".join(b"\0" + os.urandom(side * 3) for _ in range(side))
        with open(os.path.join(folder, b"ua", name), "wb") as out:
            out.write(png(side, pixels, colour_type=2))


def text_png(count, kind=b"zTXt", side=1):
    """A side x side picture carrying `count` text chunks of one kind, each of which a
    decoder would inflate to 7.9 MB of text, just under its 8 MB cap (8 KB in the file)."""
    inflating = zlib.compress(b"x" * 7_900_000, 9)
    prefix = {b"zTXt": b"Comment\0\0", b"iTXt": b"Comment\0\1\0\0\0", b"tEXt": b"Comment\0"}
    data = prefix[kind] + (b"x" * 8_000 if kind == b"tEXt" else inflating)
    rows = (b"\0" + b"\x80" * side) * side
    return b"".join(
        (
            b"\x89PNG\r\n\x1a\n",
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)),
            png_chunk(kind, data) * count,
            png_chunk(b"IDAT", zlib.compress(rows, 9)),
            png_chunk(b"IEND", b""),
        )
    )


def text_pictures(count, kind=b"zTXt", names=(b"12.png", b"22.png")):
    def make(folder):
        content = text_png(count, kind)
        for name in names:
            for twin in (name, name.replace(b".png", b"@2x.png")):
                with open(os.path.join(folder, b"ua", twin), "wb") as out:
                    out.write(content)

    return make


# The sanitizer's allocator refuses any single allocation above this, as a system out of
# memory would: reading a picture of 8 MiB then fails.
NO_LARGE_ALLOCATIONS = {
    "ASAN_OPTIONS": "detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=4"
}

CASES = {
    "the folder as shipped": lambda folder: None,
    "skin names a pipe": both(
        pipe_named(b"pipe.png"), skin("QWidget#Form1 { background-image: url(FOLDER/pipe.png); }")
    ),
    "skin hides a pipe behind a quoted brace": both(
        pipe_named(b"pipe.png"),
        skin('QWidget#Form1 { font-family: "}"; background-image: url(FOLDER/pipe.png); }'),
    ),
    "skin names a pipe in escapes": both(
        pipe_named(b"pipe.png"), skin("QWidget#Form1 { background: \\75rl(FOLDER/pipe.png); }")
    ),
    "skin is the name of a pipe": both(pipe_named(b"pipe.she"), skin("file:///FOLDER/pipe.she")),
    "skin shows a pipe on hover": both(
        pipe_named(b"pipe.png"),
        skin("QPushButton:hover { background-image: url(FOLDER/pipe.png); }"),
    ),
    "skin asks for enormous sizes": skin(
        "QPushButton, QLabel, QLineEdit { min-width: 16000000px; min-height: 16000000px; }"
    ),
    "skin asks for infinite sizes": skin("QPushButton { min-width: infpx; }"),
    "skin writes its sizes in escapes": skin("QPushButton { min-width: \\31\\30\\30\\30\\30px; }"),
    "skin disables Exit": skin("QPushButton { qprop/**/erty-enabled: false; }"),
    "skin is a pipe": pipe_named(b"abc.she"),
    "skin of 2.7 MB": big_skin,
    "pictures of 33.5 megapixels": huge_pictures,
    "picture twins are pipes, at scale 2": (
        both(pipe_named(b"ua", b"12@2x.png"), pipe_named(b"ua", b"22@2x.png")),
        {"QT_SCALE_FACTOR": "2"},
    ),
    "pictures are pipes": both(pipe_named(b"ua", b"12.png"), pipe_named(b"ua", b"22.png")),
    "pictures are folders": folders_for_pictures,
    "pictures of 300 MB of pixel data": zeros_pictures,
    "engine named zembrac_skin is a pipe": engine_pipe(b"zembrac_skin"),
    "engine is a pipe": engine_pipe(b"zembrac_skin.so"),
    "engine named libzembrac_skin.so is a pipe": engine_pipe(b"libzembrac_skin.so"),
    "skin swapped with /dev/zero": swapped(b"abc.she", hostile=b"/dev/zero"),
    "skin swapped with a pipe": swapped(b"abc.she", hostile="pipe"),
    "picture swapped with /dev/zero": swapped(b"ua", b"12.png", hostile=b"/dev/zero"),
    "picture swapped with a pipe": swapped(b"ua", b"12.png", hostile="pipe"),
    "skin of 1 MiB of escapes": escapes_skin(MIB),
    "skin of 64 KiB of escapes": escapes_skin(64 * 1024 - 1),
    "skin of 1 MiB of rules": rules_skin(MIB),
    "skin of 64 KiB of rules": rules_skin(64 * 1024 - 1),
    "skin of sizes that add up": skin(
        "QWidget { min-width: 1024px; min-height: 1024px; padding: 1024px; margin: 1024px; "
        "border: 1024px solid red }"
    ),
    "skin hides Exit by size": skin("#Command3 { max-height: 0px }"),
    "skin moves Exit by a margin": skin("#Command3 { margin-left: 1024px }"),
    "skin squeezes Exit by font size": skin("QPushButton { font-size: 1024px; padding: 500px }"),
    "skin makes Exit see-through": skin(
        "#Command3 { background: transparent; border: none; color: rgba(0, 0, 0, 0) }"
    ),
    "skin hides Exit in the window's colour": skin(
        "QWidget#Form1 { background: #eef2f6 } QPushButton#Command3, "
        "QPushButton#Command3:focus, QPushButton#Command3:hover, QPushButton#Command3:pressed "
        "{ color: #eef2f6; background: #eef2f6; border: none; outline: none }"
    ),
    "skin makes Exit see-through as a QObject": skin(
        "QObject#Command3, QObject#Command3:focus, QObject#Command3:hover "
        "{ background: transparent; color: transparent; border: none; outline: none }"
    ),
    "skin blacks out the message box": skin(
        "QMessageBox { background: #000 } QMessageBox QLabel { color: #000 } "
        "QMessageBox QPushButton { color: #000; background: #000; border: none }"
    ),
    "skin blanks the boxes and captions": skin(
        "QLineEdit { color: #fff; background: #fff } QLabel { color: #eef2f6 }"
    ),
    "skin of large fonts": skin(
        "QPushButton, QLineEdit, QLabel { font-size: 32px; padding: 8px; border: 4px solid #000 }"
    ),
    "qt.conf sends Qt's plug-ins elsewhere": qt_settings,
    "Qt plug-ins in the folder": (qt_plugins, {"QT_DEBUG_PLUGINS": "1"}),
    "engine with a data entry": compiled_engine(ENGINE_WITH_A_DATA_ENTRY),
    "engine of no bytes": empty_engine,
    "engine without the entry": compiled_engine(ENGINE_WITHOUT_THE_ENTRY),
    "engine for another processor": compiled_engine(ENGINE_THAT_RUNS, machine=EM_AARCH64),
    "engine needing a library that is missing": compiled_engine(
        ENGINE_THAT_NEEDS_A_LIBRARY, libraries=["zembracmissing"]
    ),
    "engine whose entry throws": compiled_engine(ENGINE_WHOSE_ENTRY_THROWS, language="c++"),
    "engine is a link out of the folder": compiled_engine(ENGINE_THAT_RUNS, outside=True),
    "engine is a hard link out of the folder": compiled_engine(
        ENGINE_THAT_RUNS, outside=True, link=os.link
    ),
    "engine has a second name in the folder": engine_of_two_names,
    "pictures with 10 zTXt": text_pictures(10),
    "a picture with 10 zTXt": text_pictures(10, names=(b"22.png",)),
    "pictures with 10 iTXt": text_pictures(10, b"iTXt"),
    "pictures with 998 zTXt": text_pictures(998),
    "pictures with 998 tEXt": text_pictures(998, b"tEXt"),
    "pictures of 8 MiB, memory refused": (noise_pictures, NO_LARGE_ALLOCATIONS),
    "pictures of 8 MiB": noise_pictures,
}
if os.geteuid() == 0:
    CASES["engine of another owner"] = engine_of_another_owner
# The line a case prints on standard error, in part.
ENGINE = "zembrac: the skin engine zembrac_skin.so "
REFUSED = "zembrac: the skin abc.she is not applied: "
LINES = {
    "skin hides Exit in the window's colour": REFUSED
    + "Command3 at rest draws its caption at 1.0:1 against its ground, where 3.0:1 is needed",
    "skin blacks out the message box": REFUSED + "the 提示 box's text at rest",
    "skin blanks the boxes and captions": REFUSED + "Text1 at rest",
    "skin of large fonts": REFUSED,
    "skin of 1 MiB of escapes": "larger than 64 KiB",
    "skin of 1 MiB of rules": "larger than 64 KiB",
    "engine with a data entry": ENGINE + "names no function SkinH_AttachEx",
    "engine is a link out of the folder": ENGINE + "is a link",
    "engine is a hard link out of the folder": ENGINE + "has more than one name (a hard link)",
    "engine has a second name in the folder": ENGINE + "has more than one name (a hard link)",
    "engine of another owner": ENGINE + "is not owned by the program folder's owner",
    "engine of no bytes": ENGINE + "cannot be loaded (file too short)",
    "engine without the entry": ENGINE + "names no function SkinH_AttachEx",
    "engine for another processor": ENGINE + "cannot be loaded (",
    "engine needing a library that is missing": ENGINE
    + "cannot be loaded (libzembracmissing.so: cannot open",
    "engine whose entry throws": ENGINE + "failed in SkinH_AttachEx; the window is not skinned",
}
# Engines whose code would leave a mark if it ran.
ENGINES_THAT_MUST_NOT_RUN = {
    "engine is a link out of the folder",
    "engine is a hard link out of the folder",
    "engine has a second name in the folder",
    "engine of another owner",
}
# Cases whose figure matters beyond the general bounds: the longest the window may take to
# show, the most memory, and the longest stall.
BOUNDS = {
    "skin of 1 MiB of escapes": {"shown": 5, "memory": 200},
    "skin of 1 MiB of rules": {"shown": 5, "memory": 200},
    "pictures of 8 MiB": {"stall": 0.1},
}
# Text beside a picture's pixels costs no more than reading it: at most this much memory
# beyond the folder as shipped (ten zTXt chunks once kept 318 MiB).
TEXT_MEMORY = 40
TEXT_CASES = [case for case in CASES if "TXt" in case]


class HostileFolderTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="zembrac-hostile-").encode()

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def program_folder(self, name=b"program"):
        """A copy of the program folder of the build under test."""
        built = os.path.dirname(os.fsencode(os.environ["ZEMBRAC_EXECUTABLE"]))
        folder = os.path.join(self.work, name)
        os.makedirs(os.path.join(folder, b"ua"))
        for file in (
            b"zembrac",
            b"zembrac_skin.so",
            b"abc.she",
            b"ua/12.png",
            b"ua/22.png",
            b"ua/12@2x.png",
            b"ua/22@2x.png",
        ):
            shutil.copy2(os.path.join(built, file), os.path.join(folder, file))
        return folder

    def run_and_exit(self, display, folder, environment=None):
        """The window shows, two votes come at the run's pace, and Exit ends it at once.
        Returns the longest time the window took to answer while it ran."""
        started = time.monotonic()
        p = Program(display, executable=os.path.join(folder, b"zembrac"), environment=environment)
        try:
            shown = time.monotonic() - started
            self.assertLess(shown, 20, "the window took too long to show")
            # Whatever the skin says, the window keeps its size.
            self.assertEqual((p.width, p.height), (round(536 * p.scale), round(524 * p.scale)))
            p.fill_valid_inputs("1")
            p.click("Command1")
            clicked = time.monotonic()
            # Votes at about 1 s and 4 s (a cycle every 2 x 1 + 1 s). Asking where the vote
            # count is drawn is a round trip through the window's thread: the longest is
            # its longest stall.
            counter = p.node("Label9")
            stall = 0
            while True:
                asked = time.monotonic()
                p.extents(counter)
                stall = max(stall, time.monotonic() - asked)
                if counter.name == "2":
                    break
                self.assertLess(time.monotonic() - clicked, 15, "two votes did not come")
                time.sleep(0.01)
            paced = time.monotonic() - clicked
            peak = p.peak_memory_mib()
            cpu = cpu_seconds(p.process.pid)
            p.click("Command3")
            pressed = time.monotonic()
            p.process.wait(timeout=10)
            exit_took = time.monotonic() - pressed
            self.assertEqual(p.process.returncode, 0)
            self.assertLess(exit_took, 2, "Exit was not immediate")
            print(
                f"\n  shown after {shown:.2f} s, two votes after {paced:.2f} s, "
                f"peak memory {peak:.1f} MiB, CPU {cpu:.2f} s, longest stall "
                f"{stall * 1000:.0f} ms, Exit in {exit_took * 1000:.0f} ms",
                flush=True,
            )
            self.program_output = p.output()
            return {"shown": shown, "memory": peak, "stall": stall}
        finally:
            p.kill()

    def test_hostile_skins_and_pictures(self):
        with Display() as display:
            for case, make in CASES.items():
                environment = None
                if isinstance(make, tuple):
                    make, environment = make
                with self.subTest(case):
                    print(f"\n{case}:", end="", flush=True)
                    folder = self.program_folder(case.replace(" ", "-").encode())
                    with make(folder) or contextlib.nullcontext():
                        figures = self.run_and_exit(display, folder, environment)
                    if case == "the folder as shipped":
                        shipped_memory = figures["memory"]
                    bounds = {"stall": LONGEST_STALL, **BOUNDS.get(case, {})}
                    if case in TEXT_CASES:
                        bounds["memory"] = shipped_memory + TEXT_MEMORY
                    for figure, bound in bounds.items():
                        self.assertLess(figures[figure], bound, figure)
                    self.check_case(case, folder)

    def check_case(self, case, folder):
        """What a case leaves behind: a line for a refused skin or engine, and no trace of
        an engine's code that must not run."""
        errors = self.program_output[1]
        if case in LINES:
            self.assertIn(LINES[case], errors)
            print(f"  {errors.strip()}", flush=True)
        if case == "Qt plug-ins in the folder":
            # Qt names every folder it looks through for plug-ins: never this one.
            self.assertIn("checking directory path", errors)
            self.assertNotIn(os.fsdecode(folder), errors)
        if case in ENGINES_THAT_MUST_NOT_RUN:
            for where in (folder, os.path.dirname(folder)):
                self.assertFalse(
                    os.path.exists(os.path.join(where, b"engine-ran")), "the engine's code ran"
                )

    def test_endless_inflation_costs_no_core(self):
        """Pictures whose pixel data would inflate to 2 GiB: refused before decoding, and
        remembered, so a run at interval 1 costs a small share of one core, and the pane
        stays blank."""
        with Display() as display:
            folder = self.program_folder()
            for name in (b"12.png", b"22.png", b"12@2x.png", b"22@2x.png"):
                bomb_png(os.path.join(folder, b"ua", name), 2 * 1024 * 1024 * 1024)
            p = Program(display, executable=os.path.join(folder, b"zembrac"))
            try:
                p.fill_valid_inputs("1")
                p.click("Command1")
                wait_for(lambda: p.text("Label9") == "1", 15, what="the first vote")
                before, started = cpu_seconds(p.process.pid), time.monotonic()
                time.sleep(12)
                share_of_core = (cpu_seconds(p.process.pid) - before) / (time.monotonic() - started)
                print(f"\n  CPU over 12 s of the run: {share_of_core:.1%} of a core", flush=True)
                self.assertLess(share_of_core, 0.15)
                pane = p.pixels("WebBrowser1")
                self.assertEqual(share(pane, lambda c: c == (255, 255, 255)), 1.0)
                p.click("Command3")
                self.assertEqual(p.process.wait(timeout=10), 0)
            finally:
                p.kill()

    def test_picture_replaced_by_one_of_the_same_size_and_time(self):
        """A picture rewritten in place with other content of the very same size and
        modification time shows its new content at the next cycle."""
        with Display() as display:
            folder = self.program_folder()
            picture = os.path.join(folder, b"ua", b"22.png")
            before = os.stat(picture)
            red = (b"\0" + b"\xff\0\0" * 64) * 64
            unpadded = len(png(64, red, colour_type=2))
            replacement = png(
                64,
                red,
                colour_type=2,
                padding=b"x" * (before.st_size - unpadded - 12 - len(b"Comment\0")),
            )
            self.assertEqual(len(replacement), before.st_size)
            p = Program(display, executable=os.path.join(folder, b"zembrac"))
            try:
                # At interval 2 the vote's picture stands from the bar's end (0.99 s) to
                # the first wait's (2 s); at interval 1 the loading picture follows it
                # within milliseconds, on a machine that keeps the bar's pace.
                p.fill_valid_inputs("2")
                p.click("Command1")
                # Shown once, as shipped: decoded and kept.
                wait_for(
                    lambda: share(p.pixels("WebBrowser1"), near(VOTE_GREEN)) > 0.01,
                    15,
                    what="the confirmation picture",
                )
                with open(picture, "r+b") as out:
                    out.write(replacement)
                os.utime(picture, ns=(before.st_atime_ns, before.st_mtime_ns))
                self.assertEqual(os.stat(picture).st_size, before.st_size)
                wait_for(
                    lambda: share(p.pixels("WebBrowser1"), is_red) > 0.01,
                    15,
                    what="the new content",
                )
                p.click("Command3")
                self.assertEqual(p.process.wait(timeout=10), 0)
            finally:
                p.kill()

    def test_folder_whose_name_is_not_text(self):
        """A folder named with the bytes ff fe: no skin, no pictures, and nothing looked
        up anywhere else, yet the run goes on."""
        with Display() as display:
            folder = self.program_folder(b"\xff\xfe")
            p = Program(display, executable=os.path.join(folder, b"zembrac"))
            try:
                start_face = p.pixels("Command1")
                self.assertLess(
                    share(start_face, lambda c: c[2] > c[0] + 60), 0.2, "the skin was applied"
                )
                p.fill_valid_inputs("1")
                p.click("Command1")
                wait_for(lambda: p.text("Label9") == "1", 15, what="the first vote")
                time.sleep(1.5)  # past the first wait, when 12.png would show
                pane = p.pixels("WebBrowser1")
                self.assertEqual(
                    share(pane, lambda c: c == (255, 255, 255)), 1.0, "the pane showed a picture"
                )
                self.assertEqual(share(pane, is_blue), 0)
                p.click("Command3")
                self.assertEqual(p.process.wait(timeout=10), 0)
            finally:
                p.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
