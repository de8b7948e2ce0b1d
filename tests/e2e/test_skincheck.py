"""zembrac-skincheck from outside: the shipped skin applied, each skin the hostile tests
find refused with the program's own line, files it cannot read and a folder with no
engine, each with its status and its lines, and its usage."""

import os
import shutil
import subprocess
import tempfile
import unittest

from test_hostile import CASES, LINES, REFUSED

# The hostile cases that put a skin the program reads and refuses into the folder.
REFUSED_SKINS = [case for case, line in LINES.items() if line.startswith(REFUSED)]
TOO_LARGE = ["skin of 1 MiB of rules", "skin of 1 MiB of escapes"]


def checker():
    return os.path.join(os.path.dirname(os.environ["ZEMBRAC_EXECUTABLE"]), "zembrac-skincheck")


def run(*arguments):
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    return subprocess.run(
        [checker(), *arguments], capture_output=True, text=True, env=environment, timeout=120
    )


class SkinCheckerTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="zembrac-skincheck-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def skin_of(self, case):
        """The abc.she that a hostile case writes, in a folder of its own."""
        folder = os.path.join(self.work, case.replace(" ", "-").replace("'", ""))
        os.makedirs(folder)
        CASES[case](os.fsencode(folder))
        return os.path.join(folder, "abc.she")

    def test_shipped_skin_is_applied(self):
        shipped = os.path.join(os.path.dirname(checker()), "abc.she")
        result = run(shipped)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(
            result.stdout.splitlines(),
            [
                "皮肤 abc.she 会被采用：每个文字在每种状态下都看得清。",
                "zembrac-skincheck: the skin abc.she would be applied: every caption reads "
                "in every state",
            ],
        )

    def test_refused_skins_name_what_the_program_names(self):
        self.assertGreaterEqual(len(REFUSED_SKINS), 4)
        for case in REFUSED_SKINS:
            with self.subTest(case):
                result = run(self.skin_of(case))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                chinese, english = result.stdout.splitlines()
                self.assertTrue(chinese.startswith("皮肤 abc.she 不会被采用："), chinese)
                self.assertTrue(english.startswith(LINES[case]), english)

    def test_refusals_name_the_control_by_its_caption(self):
        exit_at_one_to_one = os.path.join(self.work, "exit.she")
        with open(exit_at_one_to_one, "w", encoding="utf-8") as out:
            out.write("QPushButton#Command3 { color: #eef2f6; background: #eef2f6 }\n")
        result = run(exit_at_one_to_one)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(
            result.stdout.splitlines(),
            [
                "皮肤 exit.she 不会被采用：Command3（退 出）静止时，文字与底色的对比度只有 1.0:1，" "至少需要 3.0:1。",
                "zembrac: the skin exit.she is not applied: Command3 at rest draws its caption "
                "at 1.0:1 against its ground, where 3.0:1 is needed (Command3: 退 出)",
            ],
        )

    def test_skins_the_engine_does_not_take(self):
        """Too large to read: the engine's line says so, and the checker's line after it
        points at it; no verdict."""
        for case in TOO_LARGE:
            with self.subTest(case):
                result = run(self.skin_of(case))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                engine, checker = result.stderr.splitlines()
                self.assertIn("larger than 64 KiB", engine)
                self.assertIn("原因见上一行", checker)
                self.assertIn("see the line above", checker)

    def test_usage(self):
        for asked in ("-h", "--help", "/?"):
            with self.subTest(asked):
                result = run(asked)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                lines = result.stdout.splitlines()
                self.assertEqual(lines[0], "用法：zembrac-skincheck 皮肤文件 [图片.png]")
                self.assertIn("Usage: zembrac-skincheck SKIN [PICTURE.png]", lines)
        for arguments in ([], ["a.she", "b.png", "c"]):
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.splitlines()), 1)
                self.assertIn("用法", result.stderr)

    def test_no_engine_no_verdict(self):
        """A checker with no skin engine beside it says so, in one line, and judges
        nothing."""
        alone = os.path.join(self.work, "zembrac-skincheck")
        shutil.copy2(checker(), alone)
        shipped = os.path.join(os.path.dirname(checker()), "abc.she")
        environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run(
            [alone, shipped], capture_output=True, text=True, env=environment, timeout=120
        )
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, "")
        (line,) = result.stderr.splitlines()
        self.assertIn("zembrac_skin.so", line)
        self.assertIn("没有皮肤引擎", line)

    def test_what_cannot_be_read_is_one_line(self):
        existing = os.path.join(self.work, "old.png")
        with open(existing, "wb") as out:
            out.write(b"old")
        shipped = os.path.join(os.path.dirname(checker()), "abc.she")
        fifo = os.path.join(self.work, "fifo.she")
        os.mkfifo(fifo)
        for arguments in (
            [os.path.join(self.work, "missing.she")],
            [self.work],
            [fifo],
            ["/dev/zero"],
            [shipped, existing],
        ):
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        with open(existing, "rb") as old:
            self.assertEqual(old.read(), b"old")
        os.unlink(fifo)

    def test_picture_is_a_new_png(self):
        picture = os.path.join(self.work, "window.png")
        result = run(os.path.join(os.path.dirname(checker()), "abc.she"), picture)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(picture, "rb") as written:
            self.assertEqual(written.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertEqual(sorted(os.listdir(self.work)), ["window.png"])
        self.assertEqual(
            result.stdout.splitlines()[-1],
            f"窗口的图片已写入 {picture} (the picture is written to {picture})",
        )


if __name__ == "__main__":
    unittest.main()
