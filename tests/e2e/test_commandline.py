"""The program takes no command line: started with any of Qt's own options, the real
program shows the same window as started plainly (its title, its layout, its class, its
place and the skin's look, pixel for pixel but for the launch time), with the shipped skin
and without one."""

import os
import shlex
import shutil
import tempfile
import unittest

from harness import BOXES, Display, Program

# Qt's options, each of which changes a plain Qt program's window. A sheet that relabels
# Start and paints every widget red stands behind -stylesheet.
OPTIONS = {
    "-reverse": ["-reverse"],
    "--reverse": ["--reverse"],
    "-stylesheet": ["-stylesheet", "{sheet}"],
    "-stylesheet=": ["-stylesheet={sheet}"],
    "-style": ["-style", "windows"],
    "-qwindowtitle": ["-qwindowtitle", "测试"],
    "-qwindowgeometry": ["-qwindowgeometry", "300x200+10+10"],
    "-platform": ["-platform", "offscreen"],
    "-widgetcount": ["-widgetcount"],
    "-name": ["-name", "other"],
    "-display": ["-display", ":1"],
    "-session": ["-session", "x"],
    "all at once": [
        "-reverse",
        "-stylesheet",
        "{sheet}",
        "-style",
        "windows",
        "-qwindowtitle",
        "测试",
    ],
}
SHEET = 'QPushButton { qproperty-text: "PWNED" } * { background: #f00 }\n'
FILES = ["zembrac", "zembrac_skin.so", "ua/12.png", "ua/22.png", "ua/12@2x.png", "ua/22@2x.png"]


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="zembrac-commandline-")
        self.sheet = os.path.join(self.work, "x.qss")
        with open(self.sheet, "w", encoding="utf-8") as out:
            out.write(SHEET)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def folder_without_skin(self):
        """A copy of the program folder with no abc.she, where nothing judged ever set a
        style sheet."""
        built = os.path.dirname(os.environ["ZEMBRAC_EXECUTABLE"])
        folder = os.path.join(self.work, "bare")
        os.makedirs(os.path.join(folder, "ua"))
        for file in FILES:
            shutil.copy2(os.path.join(built, file), os.path.join(folder, file))
        return os.path.join(folder, "zembrac")

    def started_with(self, executable, options):
        """A script that starts the program with `options`, as a shell would: the process
        is the program's own (exec)."""
        script = os.path.join(self.work, f"start-{len(os.listdir(self.work))}.sh")
        with open(script, "w", encoding="utf-8") as out:
            words = " ".join(shlex.quote(word.format(sheet=self.sheet)) for word in options)
            out.write(f"#!/bin/sh\nexec {shlex.quote(executable)} {words}\n")
        os.chmod(script, 0o755)
        return script

    def seen(self, display, executable):
        """What a person sees of the window: title, class, place and size, and its pixels
        but for the launch time's box, which shows the second the program started."""
        p = Program(display, executable=executable, accessible=False)
        try:
            title = display.xdotool("getwindowname", p.window)
            window_class = display.window_class(p.window)
            pixels = display.pixels(p.left, p.top, p.width, p.height)
            left, top, width, height = BOXES["Label19"]
            for y in range(top, top + height):
                for x in range(left, left + width):
                    pixels[y * p.width + x] = (0, 0, 0)
            self.assertIsNone(p.process.poll(), "the program ended")
            return {
                "title": title,
                "class": window_class,
                "place": (p.left, p.top, p.width, p.height),
                "pixels": pixels,
                "stderr": p.output()[1],
            }
        finally:
            p.kill()

    def test_qt_options_change_nothing(self):
        screenshots = os.environ.get("ZEMBRAC_SCREENSHOTS", tempfile.gettempdir())
        os.makedirs(screenshots, exist_ok=True)
        with Display() as display:
            for folder, executable in (
                ("shipped skin", os.environ["ZEMBRAC_EXECUTABLE"]),
                ("no skin", self.folder_without_skin()),
            ):
                plain = self.seen(display, executable)
                self.assertEqual(plain["title"], "Zembrac 2.0")
                for case, options in OPTIONS.items():
                    with self.subTest(folder=folder, options=case):
                        seen = self.seen(display, self.started_with(executable, options))
                        for what in ("title", "class", "place", "stderr"):
                            self.assertEqual(seen[what], plain[what], what)
                        differing = sum(
                            1 for a, b in zip(seen["pixels"], plain["pixels"]) if a != b
                        )
                        self.assertEqual(differing, 0, "pixels differ from a plain start")
                # A start with every option at once, for people to look at.
                p = Program(
                    display,
                    executable=self.started_with(executable, OPTIONS["all at once"]),
                    accessible=False,
                )
                try:
                    name = "commandline-" + folder.replace(" ", "-") + ".png"
                    display.save_screenshot(os.path.join(screenshots, name))
                finally:
                    p.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
