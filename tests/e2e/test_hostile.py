"""The real program in hostile program folders: skins and pictures that could block,
explode or mislead it, and a folder whose name is not text. In each the window shows, the
run keeps its pace and Exit is immediate."""

import os
import shutil
import tempfile
import time
import unittest

from harness import Display, Program, is_blue, share, wait_for

HUGE_SIDE = 5792  # 33.5 megapixels, just under Qt's own image limit


def huge_png(path):
    """A small PNG (about 100 KB) whose header announces HUGE_SIDE x HUGE_SIDE pixels:
    8-bit grey, every row one filter byte and zeros, compressed."""
    import struct
    import zlib

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = (b"\0" * (HUGE_SIDE + 1)) * HUGE_SIDE
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", HUGE_SIDE, HUGE_SIDE, 8, 0, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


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


def huge_pictures(folder):
    for name in (b"12.png", b"22.png"):
        huge_png(os.path.join(folder, b"ua", name))


def folders_for_pictures(folder):
    for name in (b"12.png", b"22.png"):
        os.remove(os.path.join(folder, b"ua", name))
        os.mkdir(os.path.join(folder, b"ua", name))


def big_skin(folder):
    with open(os.path.join(folder, b"abc.she"), "w", encoding="utf-8") as out:
        out.write("QLabel { color: #000000; }\n" * 100000)  # 2.7 MB


CASES = {
    "skin names a pipe": both(pipe_named(b"pipe.png"), skin(
        "QWidget#Form1 { background-image: url(FOLDER/pipe.png); }")),
    "skin asks for enormous sizes": skin(
        "QPushButton, QLabel, QLineEdit { min-width: 16000000px; min-height: 16000000px; }"),
    "skin is a pipe": pipe_named(b"abc.she"),
    "skin of 2.7 MB": big_skin,
    "pictures of 33.5 megapixels": huge_pictures,
    "pictures are pipes": both(pipe_named(b"ua", b"12.png"), pipe_named(b"ua", b"22.png")),
    "pictures are folders": folders_for_pictures,
}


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
        for file in (b"zembrac", b"zembrac_skin.so", b"abc.she", b"ua/12.png", b"ua/22.png",
                     b"ua/12@2x.png", b"ua/22@2x.png"):
            shutil.copy2(os.path.join(built, file), os.path.join(folder, file))
        return folder

    def run_and_exit(self, display, folder):
        """The window shows, two votes come at the run's pace, and Exit ends it at once.
        Returns the program, ended."""
        started = time.monotonic()
        p = Program(display, executable=os.path.join(folder, b"zembrac"))
        try:
            shown = time.monotonic() - started
            self.assertLess(shown, 20, "the window took too long to show")
            p.fill_valid_inputs("1")
            p.click("Command1")
            clicked = time.monotonic()
            # Votes at about 1 s and 4 s (a cycle every 2 x 1 + 1 s).
            wait_for(lambda: p.text("Label9") == "2", 15, what="two votes")
            paced = time.monotonic() - clicked
            with open(f"/proc/{p.process.pid}/status", encoding="utf-8") as status:
                peak = next(line.split()[1] for line in status if line.startswith("VmHWM"))
            p.click("Command3")
            pressed = time.monotonic()
            p.process.wait(timeout=10)
            exit_took = time.monotonic() - pressed
            self.assertEqual(p.process.returncode, 0)
            self.assertLess(exit_took, 2, "Exit was not immediate")
            print(f"\n  shown after {shown:.2f} s, two votes after {paced:.2f} s, "
                  f"peak memory {int(peak) / 1024:.1f} MiB, Exit in {exit_took * 1000:.0f} ms",
                  flush=True)
            return p
        finally:
            p.kill()

    def test_hostile_skins_and_pictures(self):
        with Display() as display:
            for case, make in CASES.items():
                with self.subTest(case):
                    print(f"\n{case}:", end="", flush=True)
                    folder = self.program_folder(case.replace(" ", "-").encode())
                    make(folder)
                    self.run_and_exit(display, folder)

    def test_folder_whose_name_is_not_text(self):
        """A folder named with the bytes ff fe: no skin, no pictures, and nothing looked
        up anywhere else, yet the run goes on."""
        with Display() as display:
            folder = self.program_folder(b"\xff\xfe")
            p = Program(display, executable=os.path.join(folder, b"zembrac"))
            try:
                start_face = p.pixels("Command1")
                self.assertLess(share(start_face, lambda c: c[2] > c[0] + 60), 0.2,
                                "the skin was applied")
                p.fill_valid_inputs("1")
                p.click("Command1")
                wait_for(lambda: p.text("Label9") == "1", 15, what="the first vote")
                time.sleep(1.5)  # past the first wait, when 12.png would show
                pane = p.pixels("WebBrowser1")
                self.assertEqual(share(pane, lambda c: c == (255, 255, 255)), 1.0,
                                 "the pane showed a picture")
                self.assertEqual(share(pane, is_blue), 0)
                p.click("Command3")
                self.assertEqual(p.process.wait(timeout=10), 0)
            finally:
                p.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
