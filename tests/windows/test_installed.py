"""The Windows program as a Windows user gets it, under Wine on the X display the test
script provides (openbox managing it): the installer installs silently into a fresh Wine
prefix, the installed program is driven from outside with real clicks and keys (xdotool)
and read from screenshots, and the silent uninstaller leaves nothing behind. The
installer's pages are driven too: its licence page, and its finish page, which runs the
program and opens the guide. Neither the installer nor the uninstaller changes anything
while the program runs, also when the program starts after the uninstaller's first check.
The portable zip runs from a folder named in Chinese with a space. Both carry the notices
of what they ship, and every icon is black under its transparent mask."""

import contextlib
import fnmatch
import glob
import hashlib
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import time
import unittest
import zipfile

import check_icon
from harness import BOXES, VALID_INPUTS, Display, share, wait_for

WINE = os.environ["ZEMBRAC_WINE"]
PACKAGES = os.environ["ZEMBRAC_PACKAGES"]
# The packages signed with a throwaway certificate, and its authority (check_signing.py).
SIGNED_PACKAGES = os.environ.get("ZEMBRAC_SIGNED_PACKAGES", "")
SCREENSHOTS = os.environ.get("ZEMBRAC_SCREENSHOTS", tempfile.gettempdir())
SKIN_GROUND = (0xEE, 0xF2, 0xF6)  # the skin's window background
PUBLISHER = "Zembrac 开发者"
# Marks a caption must show, by their place in it: 公众号's full-width colon (the fourth
# character of 14 px), and the first dot of 192.168.1.1 (after three digits of 7 px).
WHOLE_MARKS = [("Label1", 42, 14), ("Label13", 21, 7)]
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zembrac"
EXIT_WHILE_RUNNING = 3
INSTALLED = r"C:\Program Files\Zembrac"
# Where a test build's uninstaller holds between its two checks (holding_installer).
HOLD = r"C:\zembrac-hold"
MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zembrac"
# The Start-menu folder: the program, its guide and its uninstaller.
MENU_ENTRIES = {
    "Zembrac.lnk": "zembrac.exe",
    "使用说明.lnk": "使用说明.txt",
    "卸载 Zembrac.lnk": "uninstall.exe",
}
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The icon's six images: 16, 32 and 48 px, each in 16 and in 256 colours.
ICON_IMAGES = ["16x4", "32x4", "48x4", "16x8", "32x8", "48x8"]
# Libraries whose own strings show in the DLLs, and the name their notice must carry:
# held here apart from the build's record, so a library it misses is caught.
LIBRARY_MARKS = [
    (b"FreeType", "freetype"),
    (b"libpng", "libpng"),
    (b"Jean-loup", "zlib"),
    (b"PCRE2", "pcre2"),
    (b"harfbuzz", "harfbuzz"),
    (b"Keccak", "keccak"),
]


class Screen:
    """The display the test script started (with openbox), read and driven as Display
    does for the Linux tests."""

    def __init__(self):
        self.name = os.environ["DISPLAY"]
        self.runtime_dir = os.environ.get("XDG_RUNTIME_DIR") or tempfile.gettempdir()

    env = Display.env
    xdotool = Display.xdotool
    pixels = Display.pixels
    client_geometry = Display.client_geometry
    frame_extents = Display.frame_extents
    xprop = Display.xprop
    save_screenshot = Display.save_screenshot


class WinePrefix:
    """A fresh Wine prefix of the test's own, as a machine nobody installed Zembrac on."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="zembrac-wine-")
        self.env = {
            **os.environ,
            "WINEPREFIX": self.path,
            "WINEDEBUG": "-all",
            # No menu entries or desktop files for the host's own desktop.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            "LANG": "zh_CN.UTF-8",
        }
        self.env.pop("WINEPATH", None)
        self.run("wineboot", "--init")
        self.drive_c = os.path.join(self.path, "drive_c")

    def run(self, *args, timeout=300):
        return subprocess.run(
            [WINE, *args],
            env=self.env,
            capture_output=True,
            text=True,
            errors="replace",
            timeout=timeout,
        )

    def registry(self, key):
        """reg query's answer, which it writes in the code page of a Simplified Chinese
        Windows."""
        result = subprocess.run(
            [WINE, "reg", "query", key], env=self.env, capture_output=True, timeout=300
        )
        return result.returncode, result.stdout.decode("gbk", errors="replace")

    def start(self, *args):
        return subprocess.Popen(
            [WINE, *args], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )

    def uninstall_in_place(self, folder=INSTALLED):
        """The silent uninstaller run in place (_?=), so that its own exit status is seen:
        the process of cmd that runs it and ends with that status. _?= must stand last and
        unquoted, blanks and all, so it is written into a batch file: Wine would quote an
        argument with a blank, and under Wine C:\\PROGRA~1 names no folder."""
        with open(
            os.path.join(self.drive_c, "uninstall-in-place.bat"), "w", newline="\r\n"
        ) as batch:
            batch.write(f'"{folder}\\uninstall.exe" /S _?={folder}\nexit /b %ERRORLEVEL%\n')
        return self.start("cmd", "/c", r"C:\uninstall-in-place.bat")

    def linux_path(self, windows_path):
        """Where a path of drive C lies in the prefix."""
        assert windows_path.startswith("C:\\"), windows_path
        return os.path.join(self.drive_c, *windows_path[3:].split("\\"))

    def files(self):
        found = set()
        for root, _, names in os.walk(self.drive_c):
            found.update(os.path.relpath(os.path.join(root, n), self.drive_c) for n in names)
        return found

    def close(self):
        subprocess.run(
            [os.path.join(os.path.dirname(WINE), "wineserver"), "-k"],
            env=self.env,
            capture_output=True,
        )
        shutil.rmtree(self.path, ignore_errors=True)


class WindowsProgram:
    """zembrac.exe under Wine, its window found on the display."""

    def __init__(self, screen, prefix, executable):
        self.screen = screen
        self.process = prefix.start(executable)
        self.window = wait_for(self._find_window, 60, what="the window").split()[0]
        self.left, self.top, self.width, self.height = screen.client_geometry(self.window)

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}")
        # This process's window: Wine sets _NET_WM_PID to the process that runs the program.
        return self.screen.xdotool(
            "search", "--onlyvisible", "--pid", str(self.process.pid), "--name", "^Zembrac 2.0$"
        )

    def box(self, control):
        left, top, width, height = BOXES[control]
        return self.left + left, self.top + top, width, height

    def pixels(self, control):
        return self.screen.pixels(*self.box(control))

    def click(self, control):
        left, top, width, height = self.box(control)
        self.screen.xdotool(
            "mousemove", str(left + width // 2), str(top + height // 2), "click", "1"
        )

    def type_into(self, control, text, select_all=False):
        self.click(control)
        if select_all:
            self.screen.xdotool("key", "ctrl+a")
        self.screen.xdotool("type", "--delay", "30", text)

    def message_box(self):
        return self.screen.xdotool("search", "--onlyvisible", "--name", "^提示$")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=30)


def save_screenshot(screen, name):
    os.makedirs(SCREENSHOTS, exist_ok=True)
    path = os.path.join(SCREENSHOTS, name)
    screen.save_screenshot(path)
    print(f"\nscreenshot: {path}", flush=True)


def folder_state(folder):
    """Every file of a folder with its content's hash."""
    state = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as content:
                state[os.path.relpath(path, folder)] = hashlib.sha256(content.read()).hexdigest()
    return state


def check_notices(test, folder):
    """The folder's licenses/: the LGPL and GPL, the text naming Qt's source, and a notice
    for each library whose strings show in the shipped DLLs and for each runtime DLL."""
    licenses = os.path.join(folder, "licenses")
    for name in (
        "THIRD-PARTY-NOTICES.txt",
        "Zembrac-LICENSE.txt",
        "LGPL-3.txt",
        "GPL-3.txt",
        "SOURCE.txt",
    ):
        test.assertTrue(os.path.isfile(os.path.join(licenses, name)), name)
    # Every text with Windows line ends, for the oldest Notepad.
    for root, _, names in os.walk(licenses):
        for name in names:
            with open(os.path.join(root, name), "rb") as text:
                data = text.read()
            test.assertEqual(data.count(b"\n"), data.count(b"\r\n"), f"line ends of {name}")
    with open(os.path.join(licenses, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8") as text:
        notices = text.read()
    dlls = b""
    for path in glob.glob(os.path.join(folder, "**", "*.dll"), recursive=True):
        with open(path, "rb") as dll:
            dlls += dll.read()
    found = [name for mark, name in LIBRARY_MARKS if mark in dlls]
    test.assertGreaterEqual(len(found), 4, "the marks should show in Qt's DLLs")
    for name in found:
        test.assertIn(name, notices.lower(), f"no notice for {name}, built into the DLLs")
    if "freetype" in found:
        test.assertIn("Portions of this software are copyright ©", notices, "FreeType's credit")
    for shipped in (
        "libstdc++-6.dll",
        "libgcc_s_seh-1.dll",
        "libwinpthread-1.dll",
        "qtbase_zh_CN.qm: Debian package qt6-translations-l10n",
        "uninstall.exe (NSIS code): Debian package nsis-common",
    ):
        test.assertIn(shipped, notices)
    for named in re.findall(r"(?:qt|debian)/[^\s]+\.txt", notices):
        test.assertTrue(os.path.isfile(os.path.join(licenses, named)), named)
    with open(os.path.join(licenses, "SOURCE.txt"), encoding="utf-8") as text:
        source = text.read()
    test.assertIn("qt6-base", source)
    test.assertIn("-DFEATURE_network=OFF", source)
    test.assertIn("snapshot.debian.org/package/qt6-translations/", source)
    print(f"\nnotices for {len(found)} marked libraries in {folder}", flush=True)


EXIT_AT_ONE_TO_ONE = "QPushButton#Command3 { color: #eef2f6; background: #eef2f6 }\n"
LARGE_CAPTION = "#Label17 { font-size: 32px }\n"


def check_guide(test, folder):
    """The Chinese guide in the program folder, as Notepad opens it: UTF-8 with a
    byte-order mark, every line ended by CR LF."""
    with open(os.path.join(folder, "使用说明.txt"), "rb") as guide:
        text = guide.read()
    test.assertTrue(text.startswith(b"\xef\xbb\xbf"), "no byte-order mark")
    test.assertEqual(text.count(b"\n"), text.count(b"\r\n"), "a line not ended by CR LF")
    test.assertIn("Zembrac 2.0 使用说明", text.decode("utf-8-sig"))


def names(link, target):
    """Whether a shortcut's bytes name the file `target`: as Unicode, or in the code page
    of a Simplified Chinese Windows."""
    return target.encode("utf-16-le") in link or target.encode("gbk") in link


def window_pixels(screen, window):
    left, top, width, height = screen.client_geometry(window)
    return width, screen.pixels(left, top, width, height)


def stable(screen, window):
    """The window's pixels once two looks a moment apart agree (a page drawn whole), or
    None."""
    first = window_pixels(screen, window)
    time.sleep(0.3)
    return first if window_pixels(screen, window) == first else None


def changed(screen, window, before):
    """The window's pixels once they differ from `before` and have settled, or None."""
    now = stable(screen, window)
    return now if now and now != before else None


def share_in(page, box, predicate):
    """The share of a page's pixels in box (left, top, right, bottom) that match."""
    width, pixels = page
    left, top, right, bottom = box
    inside = [pixels[y * width + x] for y in range(top, bottom) for x in range(left, right)]
    return share(inside, predicate)


def is_picture_page(page):
    """The installer's welcome or finish page: its picture down the left, dark blue."""
    return share_in(page, (10, 120, 150, 360), lambda p: p[2] > p[0] + 60) > 0.8


def is_licence_page(page):
    """A page whose middle is one box of text: white, with grey ink, nothing else."""
    box = (40, 140, 520, 300)
    white = share_in(page, box, lambda p: p == (255, 255, 255))
    neutral = share_in(page, box, lambda p: p[0] == p[1] == p[2])
    return 0.6 < white < 0.97 and neutral > 0.99


def is_bar_green(p):
    """The skin's green of the bar's filled part (#3fb36b to #22a35a)."""
    return p[1] > 140 and p[1] - p[0] > 60 and p[1] - p[2] > 30


def inked(pixels):
    return sum(1 for p in pixels if max(p) < 110)


class InstalledProgramTest(unittest.TestCase):
    def setUp(self):
        self.screen = Screen()
        self.prefix = WinePrefix()

    def tearDown(self):
        self.prefix.close()

    def unzipped(self, folder):
        """The portable zip unpacked into `folder` of drive C: its program folder."""
        archive = glob.glob(os.path.join(PACKAGES, "zembrac-*-win64.zip"))
        self.assertEqual(len(archive), 1, "build the zip first (scripts/build-windows.sh)")
        target = os.path.join(self.prefix.drive_c, folder)
        with zipfile.ZipFile(archive[0]) as packed:
            packed.extractall(target)
        return os.path.join(target, os.path.splitext(os.path.basename(archive[0]))[0])

    def check_window_and_run(self, program, name):
        """The window at load, the box of the first check, a run, and Exit."""
        try:
            self.check_steps(program, name)
        except AssertionError:
            save_screenshot(self.screen, f"windows-{name}-failed.png")
            raise

    def check_steps(self, program, name):
        self.assertEqual((program.width, program.height), (536, 524))
        # Centred on the 1280 x 1024 screen, frame included.
        centre = (program.left + 268, program.top + 262)
        left, right, top, bottom = self.screen.frame_extents(program.window)
        outer_centre = (
            program.left - left + (536 + left + right) / 2,
            program.top - top + (524 + top + bottom) / 2,
        )
        frame = (left, right, top, bottom)
        print(
            f"\n{name}: client at ({program.left}, {program.top}), frame {frame}, "
            f"outer centre {outer_centre}",
            flush=True,
        )
        self.assertLessEqual(abs(outer_centre[0] - 640), 1, outer_centre)
        # Wine gives Qt the frame Windows would draw, while openbox draws a frame of its own
        # (a 20 px title bar over a 5 px bottom edge): the window is placed by Windows'
        # frame, and stands 4.5 px below the centre here. On Windows the frame it is placed
        # by is the frame that is drawn.
        self.assertLessEqual(abs(outer_centre[1] - 512), 5, outer_centre)
        # Polled: under Wine the first paint may come a moment after the window maps.
        wait_for(
            lambda: share(
                program.screen.pixels(program.left + 4, program.top + 500, 8, 8),
                lambda p: all(abs(a - b) < 6 for a, b in zip(p, SKIN_GROUND)),
            )
            > 0.9,
            10,
            what="the skin's ground",
        )
        save_screenshot(self.screen, f"windows-{name}-at-load.png")
        # Every caption whole: Wine drew the Song face's strikes of ":", ".", "：" and "，"
        # blank, so the program draws that face from its outlines there.
        for control, at, width in WHOLE_MARKS:
            left, top, _, height = program.box(control)
            mark = program.screen.pixels(left + at, top, width, height)
            self.assertGreater(
                share(mark, lambda p: max(p) < 200), 0, f"{control} lost a mark at {at} px"
            )
        # No maximise box: Wine tells the window manager what the window's styles allow.
        hints = self.screen.xprop(program.window, "_MOTIF_WM_HINTS")
        _, functions, decorations = (int(n, 16) for n in re.findall(r"0x[0-9a-f]+", hints)[:3])
        self.assertFalse(functions & 0x10, f"the window can be maximised: {hints}")
        self.assertFalse(decorations & 0x40, f"the window has a maximise box: {hints}")

        program.click("Command1")
        box = wait_for(program.message_box, 20, what="the box titled 提示").split()[0]
        time.sleep(0.5)
        save_screenshot(self.screen, f"windows-{name}-message-box.png")
        bx, by, bw, bh = self.screen.client_geometry(box)
        self.assertLessEqual(abs(bx + bw / 2 - centre[0]), 2)
        self.assertLessEqual(abs(by + bh / 2 - centre[1]), 2)
        wait_for(
            lambda: self.screen.xdotool("getwindowfocus", "getwindowname") == "提示",
            20,
            what="the box to take the keyboard",
        )
        self.screen.xdotool("key", "Return")
        wait_for(lambda: not program.message_box(), 20, what="the box to close")

        for box, text in VALID_INPUTS:
            program.type_into(box, text)
        program.type_into("t4", "1", select_all=True)
        time.sleep(0.3)
        self.assertEqual(inked(program.pixels("Label9")), 0, "no vote before the run")
        program.click("Command1")
        wait_for(
            lambda: share(program.pixels("pbr1"), is_bar_green) > 0.5, 20, what="the bar to fill"
        )
        wait_for(lambda: inked(program.pixels("Label9")) > 0, 20, what="the first vote")
        save_screenshot(self.screen, f"windows-{name}-run.png")
        # Stop hands the focus to 开 始: Return then starts again, and never exits.
        program.click("Command2")
        time.sleep(0.5)
        self.screen.xdotool("key", "Return")
        time.sleep(1.5)
        self.assertIsNone(program.process.poll(), "Return after Stop ended the program")

        clicked = time.monotonic()
        program.click("Command3")
        status = program.process.wait(timeout=10)
        took = time.monotonic() - clicked
        self.assertEqual(status, 0)
        self.assertLess(took, 1.0, f"Exit took {took:.2f} s")
        print(f"\n{name}: ended {took:.3f} s after Exit", flush=True)

    def test_install_run_uninstall(self):
        installer = glob.glob(os.path.join(PACKAGES, "zembrac-*-win64-setup.exe"))
        self.assertEqual(len(installer), 1, "build the installer first (scripts/build-windows.sh)")
        before = self.prefix.files()
        started = time.monotonic()
        result = self.prefix.run(installer[0], "/S")
        self.assertEqual(result.returncode, 0, result.stderr)
        print(f"\ninstalled silently in {time.monotonic() - started:.1f} s", flush=True)
        folder = os.path.join(self.prefix.drive_c, "Program Files", "Zembrac")
        for name in (
            "zembrac.exe",
            "zembrac_skin.dll",
            "abc.she",
            "ua/12.png",
            "ua/22.png",
            "platforms/qwindows.dll",
            "translations/qtbase_zh_CN.qm",
            "uninstall.exe",
            "zembrac-skincheck.exe",
        ):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
        check_guide(self, folder)
        menu_folder = os.path.join(
            self.prefix.drive_c,
            "ProgramData",
            "Microsoft",
            "Windows",
            "Start Menu",
            "Programs",
            "Zembrac",
        )
        self.assertEqual(sorted(os.listdir(menu_folder)), sorted(MENU_ENTRIES))
        menu = os.path.join(menu_folder, "Zembrac.lnk")
        for entry, target in MENU_ENTRIES.items():
            with open(os.path.join(menu_folder, entry), "rb") as link:
                self.assertTrue(names(link.read(), target), f"{entry} does not open {target}")
        self.assertTrue(os.path.isfile(self.desktop_shortcut()), "the desktop shortcut")
        # The icons the installed program and its uninstaller show (the desktop shortcut,
        # the title bars) are black under their masks.
        self.assertEqual(check_icon.faults_of(os.path.join(folder, "zembrac.exe"), ICON_IMAGES), [])
        self.assertEqual(check_icon.faults_of(os.path.join(folder, "uninstall.exe")), [])
        _, listed = self.prefix.registry(UNINSTALL_KEY)
        self.assertIn("Zembrac 2.0.0", listed)
        # The installed-programs entry: the publisher the executable names, and the size.
        self.assertRegex(listed, rf"Publisher\s+REG_SZ\s+{PUBLISHER}")
        with open(os.path.join(folder, "zembrac.exe"), "rb") as exe:
            self.assertIn(PUBLISHER.encode("utf-16-le"), exe.read())
        size = int(re.search(r"EstimatedSize\s+REG_DWORD\s+0x([0-9a-f]+)", listed)[1], 16)
        installed_kb = (
            sum(
                os.path.getsize(os.path.join(root, n))
                for root, _, names in os.walk(folder)
                for n in names
            )
            / 1024
        )
        print(f"\nEstimatedSize {size} KB for {installed_kb:.0f} KB installed", flush=True)
        self.assertLess(abs(size - installed_kb), installed_kb * 0.05 + 64)
        check_notices(self, folder)

        program = WindowsProgram(self.screen, self.prefix, r"C:\Program Files\Zembrac\zembrac.exe")
        try:
            self.check_window_and_run(program, "installed")
        finally:
            program.kill()
        self.check_nothing_changes_while_running(installer[0], folder, menu)

        self.prefix.run(os.path.join(folder, "uninstall.exe"), "/S")
        # The uninstaller runs on from a copy of itself, so the call returns first.
        wait_for(lambda: not os.path.exists(folder), 60, step=0.2, what="the folder to go")
        left = {
            f
            for f in self.prefix.files() - before
            if "zembrac" in f.lower() or "Program Files" in f
        }
        self.assertEqual(left, set(), "files left behind")
        listed = self.prefix.run(
            "reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zembrac"
        )
        self.assertNotEqual(listed.returncode, 0, "still listed among the installed programs")

    def desktop_shortcut(self):
        """Where the installer puts the desktop shortcut: all users' desktop."""
        return os.path.join(self.prefix.drive_c, "users", "Public", "Desktop", "Zembrac.lnk")

    @unittest.skipUnless(
        glob.glob(os.path.join(SIGNED_PACKAGES, "zembrac-*-win64-setup.exe")),
        "no signed packages (tests/windows/check_signing.py makes them)",
    )
    def test_signed_installer_without_desktop_shortcut(self):
        """The signed installer installs as the unsigned one does, the files it puts in
        place carry their signatures, and /NODESKTOPSHORTCUT leaves the desktop alone."""
        [installer] = glob.glob(os.path.join(SIGNED_PACKAGES, "zembrac-*-win64-setup.exe"))
        result = self.prefix.run(installer, "/S", "/NODESKTOPSHORTCUT")
        self.assertEqual(result.returncode, 0, result.stderr)
        folder = os.path.join(self.prefix.drive_c, "Program Files", "Zembrac")
        for name in ("zembrac.exe", "zembrac-skincheck.exe", "zembrac_skin.dll", "uninstall.exe"):
            verified = subprocess.run(
                [
                    "osslsigncode",
                    "verify",
                    "-CAfile",
                    os.path.join(SIGNED_PACKAGES, "ca.pem"),
                    "-in",
                    os.path.join(folder, name),
                ],
                capture_output=True,
                text=True,
            )
            self.assertIn("Signature verification: ok", verified.stdout, name)
            print(f"\nsigned and verified once installed: {name}", flush=True)
        self.assertFalse(os.path.exists(self.desktop_shortcut()), "a desktop shortcut")
        program = WindowsProgram(self.screen, self.prefix, r"C:\Program Files\Zembrac\zembrac.exe")
        try:
            self.end(program)
        finally:
            program.kill()

    def check_nothing_changes_while_running(self, installer, folder, menu):
        """With Zembrac running, the uninstaller (silent, and with its pages, where it asks
        to close Zembrac and is cancelled) and the installer over it change nothing."""
        before = folder_state(folder)
        program = WindowsProgram(self.screen, self.prefix, r"C:\Program Files\Zembrac\zembrac.exe")
        try:
            self.assertEqual(self.prefix.uninstall_in_place().wait(timeout=300), EXIT_WHILE_RUNNING)
            result = self.prefix.run(installer, "/S")
            self.assertEqual(result.returncode, EXIT_WHILE_RUNNING)

            pages = self.prefix.start(os.path.join(folder, "uninstall.exe"))
            question = wait_for(
                lambda: self.screen.xdotool("search", "--onlyvisible", "--name", "卸载"),
                60,
                what="the uninstaller's question",
            )
            time.sleep(1)
            save_screenshot(self.screen, "windows-uninstall-while-running.png")
            self.screen.xdotool("windowactivate", "--sync", question.split()[-1])
            self.screen.xdotool("key", "Escape")
            wait_for(
                lambda: not self.screen.xdotool("search", "--onlyvisible", "--name", "卸载"),
                60,
                what="the uninstaller to end",
            )
            pages.wait(timeout=60)
            self.assertEqual(folder_state(folder), before, "files changed while Zembrac ran")
            self.assertTrue(os.path.isfile(menu), "the Start-menu entry went")
            self.assertEqual(self.prefix.registry(UNINSTALL_KEY)[0], 0, "the entry went")
        finally:
            program.kill()

    def install_silently(self, installer=None):
        """The program installed by the installer (the build's own unless named) with /S:
        the program folder."""
        if installer is None:
            [installer] = glob.glob(os.path.join(PACKAGES, "zembrac-*-win64-setup.exe"))
        result = self.prefix.run(installer, "/S")
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.prefix.linux_path(INSTALLED)

    def check_installed_whole(self, folder, before, what):
        """Nothing of the installation has gone: the same files with the same content, the
        Start-menu entries and the installed-programs entry."""
        self.assertEqual(folder_state(folder), before, f"files changed: {what}")
        menu = self.prefix.linux_path(MENU)
        self.assertEqual(sorted(os.listdir(menu)), sorted(MENU_ENTRIES), what)
        self.assertEqual(self.prefix.registry(UNINSTALL_KEY)[0], 0, f"the entry went: {what}")

    def uninstaller_windows(self):
        """The uninstaller's visible windows: its own, and the box it asks in."""
        return self.screen.xdotool("search", "--onlyvisible", "--name", "卸载").split()

    def open_uninstaller(self):
        """The uninstaller opened from its Start-menu entry, as a user opens it: its
        window, at the confirm page."""
        self.prefix.start("start", MENU + r"\卸载 Zembrac.lnk")
        [window] = wait_for(self.uninstaller_windows, 60, what="the uninstaller's window")
        wait_for(lambda: stable(self.screen, window), 30, what="the confirm page")
        return window

    def press_uninstall(self, window):
        """卸载 pressed on the confirm page: the box that asks to close Zembrac."""
        self.screen.xdotool("windowactivate", "--sync", window, "key", "Return")

        def question():
            others = [w for w in self.uninstaller_windows() if w != window]
            return others[0] if others else None

        box = wait_for(question, 60, what="the box asking to close Zembrac")
        wait_for(lambda: stable(self.screen, box), 30, what="the box drawn")
        return box

    def end(self, program):
        """Zembrac ended with its Exit button, its window raised above the installer's."""
        self.screen.xdotool("windowactivate", "--sync", program.window)
        program.click("Command3")
        self.assertEqual(program.process.wait(timeout=10), 0)

    def test_uninstaller_checks_again_before_deleting(self):
        """Zembrac started while the uninstaller's confirm page is open, after its first
        check: 卸载 asks to close it. Cancelled, the uninstaller deletes nothing; retried
        after Zembrac has ended, it removes everything. It is opened from its entry in the
        Start-menu folder, 卸载 Zembrac."""
        before_install = self.prefix.files()
        folder = self.install_silently()
        before = folder_state(folder)

        window = self.open_uninstaller()
        save_screenshot(self.screen, "windows-uninstall-confirm.png")
        program = WindowsProgram(self.screen, self.prefix, INSTALLED + r"\zembrac.exe")
        try:
            box = self.press_uninstall(window)
            save_screenshot(self.screen, "windows-uninstall-second-check.png")
            self.check_installed_whole(folder, before, "while the uninstaller asks")
            self.screen.xdotool("windowactivate", "--sync", box, "key", "Escape")
            wait_for(lambda: box not in self.uninstaller_windows(), 30, what="the box to close")
            wait_for(lambda: stable(self.screen, window), 30, what="the cancelled page")
            save_screenshot(self.screen, "windows-uninstall-cancelled.png")
            self.check_installed_whole(folder, before, "cancelled while Zembrac ran")
            # The page says so, and its one live button closes it.
            self.screen.xdotool("windowactivate", "--sync", window, "key", "Return")
            wait_for(lambda: not self.uninstaller_windows(), 60, what="the uninstaller to end")
            self.check_installed_whole(folder, before, "cancelled while Zembrac ran")
            self.assertIsNone(program.process.poll(), "Zembrac ended")
            self.end(program)
        finally:
            program.kill()

        window = self.open_uninstaller()
        program = WindowsProgram(self.screen, self.prefix, INSTALLED + r"\zembrac.exe")
        try:
            box = self.press_uninstall(window)
            self.end(program)
            self.check_installed_whole(folder, before, "before 重试")
            self.screen.xdotool("windowactivate", "--sync", box, "key", "Return")
            wait_for(lambda: not os.path.exists(folder), 60, step=0.2, what="the folder to go")
        finally:
            program.kill()
        wait_for(lambda: stable(self.screen, window), 30, what="the finished page")
        self.screen.xdotool("windowactivate", "--sync", window, "key", "Return")
        wait_for(lambda: not self.uninstaller_windows(), 60, what="the uninstaller to end")
        left = {
            f
            for f in self.prefix.files() - before_install
            if "zembrac" in f.lower() or "Program Files" in f
        }
        self.assertEqual(left, set(), "files left behind")
        self.assertNotEqual(self.prefix.registry(UNINSTALL_KEY)[0], 0, "still listed")

    def holding_installer(self):
        """The installer packed again from the build (no compiling) as a test build whose
        uninstaller, between its two checks for a running Zembrac, writes the file held
        into C:\\zembrac-hold and waits there until the file go appears beside it
        (cpack-per-generator.cmake)."""
        out = tempfile.mkdtemp(prefix="zembrac-holding-")
        self.addCleanup(shutil.rmtree, out, True)
        environment = dict(os.environ, ZEMBRAC_TEST_UNINSTALL_HOLD=HOLD)
        for name in ("ZEMBRAC_SIGN_CERT", "ZEMBRAC_SIGN_KEY"):
            environment.pop(name, None)
        packed = subprocess.run(
            ["cpack", "-G", "NSIS", "-B", out],
            cwd=PACKAGES,
            env=environment,
            capture_output=True,
            text=True,
            timeout=600,
        )
        self.assertEqual(packed.returncode, 0, packed.stdout[-3000:] + packed.stderr[-3000:])
        [installer] = glob.glob(os.path.join(out, "zembrac-*-win64-setup.exe"))
        return installer

    def test_silent_uninstaller_checks_again_before_deleting(self):
        """Zembrac started between the silent uninstaller's two checks, where a test build
        of the uninstaller holds: it ends with status 3 and deletes nothing. Once Zembrac
        has ended, it removes everything."""
        folder = self.install_silently(self.holding_installer())
        before = folder_state(folder)
        hold = self.prefix.linux_path(HOLD)
        os.makedirs(hold)
        uninstaller = self.prefix.uninstall_in_place()
        wait_for(
            lambda: os.path.exists(os.path.join(hold, "held")) or uninstaller.poll() is not None,
            120,
            what="the uninstaller to hold after its first check",
        )
        self.assertIsNone(uninstaller.poll(), "the uninstaller did not hold")
        program = WindowsProgram(self.screen, self.prefix, INSTALLED + r"\zembrac.exe")
        try:
            with open(os.path.join(hold, "go"), "w"):
                pass
            self.assertEqual(uninstaller.wait(timeout=120), EXIT_WHILE_RUNNING)
            self.check_installed_whole(folder, before, "Zembrac started after the first check")
            self.end(program)
        finally:
            program.kill()
        # Zembrac has ended: the same uninstaller goes past its hold and removes all but
        # itself, which runs in place.
        self.assertEqual(self.prefix.uninstall_in_place().wait(timeout=120), 0)
        self.assertEqual(os.listdir(folder), ["uninstall.exe"])
        self.assertFalse(os.path.exists(self.prefix.linux_path(MENU)), "the Start-menu folder")
        self.assertNotEqual(self.prefix.registry(UNINSTALL_KEY)[0], 0, "still listed")

    def test_installer_pages(self):
        """The installer with its pages, driven by keys as a user would: after the welcome,
        the licence page shows the program's terms in a box of text; 我接受, the components,
        the folder and 安装 reach the finish page, which runs Zembrac and, with 查看使用说明
        ticked, opens the guide in Notepad. The page's text names files that are in the
        installed licenses/."""
        [installer] = glob.glob(os.path.join(PACKAGES, "zembrac-*-win64-setup.exe"))
        setup = self.prefix.start(installer)
        window = wait_for(
            lambda: self.screen.xdotool("search", "--onlyvisible", "--name", "安装$"),
            60,
            what="the installer's window",
        ).split()[0]
        welcome = wait_for(lambda: stable(self.screen, window), 30, what="the welcome page")
        self.assertTrue(is_picture_page(welcome), "the welcome page's picture")

        self.screen.xdotool("windowactivate", "--sync", window, "key", "Return")
        licence = wait_for(lambda: changed(self.screen, window, welcome), 30, what="a page")
        save_screenshot(self.screen, "windows-installer-licence.png")
        self.assertTrue(is_licence_page(licence), "no box of text after the welcome page")
        page = licence
        for step in ("我接受", "下一步", "安装"):
            self.screen.xdotool("windowactivate", "--sync", window, "key", "Return")
            page = wait_for(lambda: changed(self.screen, window, page), 60, what=f"after {step}")
        folder = self.prefix.linux_path(INSTALLED)
        self.assertTrue(os.path.isfile(os.path.join(folder, "zembrac.exe")))
        finish = wait_for(
            lambda: (lambda p: p if is_picture_page(p) else None)(stable(self.screen, window)),
            120,
            what="the finish page",
        )
        self.screen.xdotool("windowactivate", "--sync", window, "key", "alt+v")
        wait_for(lambda: changed(self.screen, window, finish), 30, what="查看使用说明 ticked")
        save_screenshot(self.screen, "windows-installer-finish.png")
        self.screen.xdotool("windowactivate", "--sync", window, "key", "Return")
        self.assertEqual(setup.wait(timeout=60), 0)

        notepad = wait_for(
            lambda: self.screen.xdotool("search", "--onlyvisible", "--name", "^使用说明.txt - 记事本$"),
            60,
            what="the guide in Notepad",
        )
        self.assertTrue(notepad)
        shown = wait_for(
            lambda: self.screen.xdotool("search", "--onlyvisible", "--name", "^Zembrac 2.0$"),
            60,
            what="Zembrac, run from the finish page",
        ).split()[0]
        left, top, width, height = self.screen.client_geometry(shown)
        self.assertEqual((width, height), (536, 524))
        x, y, w, h = BOXES["Command3"]
        self.screen.xdotool(
            "mousemove", str(left + x + w // 2), str(top + y + h // 2), "click", "1"
        )
        wait_for(
            lambda: not self.screen.xdotool("search", "--onlyvisible", "--name", "^Zembrac 2.0$"),
            20,
            what="Zembrac to end at Exit",
        )

        # Every file the page names is where it says: the installed licenses/.
        with open(os.path.join(PACKAGES, "licence-page.txt"), encoding="utf-8-sig") as text:
            page_text = text.read()
        named = re.findall(r"[\w-]+\.txt|\b(?:qt|debian)\\", page_text)
        self.assertGreaterEqual(len(named), 6, named)
        for name in named:
            self.assertTrue(
                os.path.exists(os.path.join(folder, "licenses", name.rstrip("\\"))), name
            )
        with open(
            os.path.join(folder, "licenses", "Zembrac-LICENSE.txt"), encoding="utf-8"
        ) as terms:
            for paragraph in terms.read().split("\n\n")[1:]:
                self.assertIn(" ".join(paragraph.split()), page_text, "the terms, whole")

    def test_desktop_shortcut_icon(self):
        """The desktop shortcut as Wine's desktop draws it (DrawIconEx, the mask then the
        colours, as Windows does): the globe on the desktop's own colour, with no square of
        other colours around it."""
        self.install_silently()
        self.prefix.start("explorer", "/desktop=shell,800x600")
        desktop = wait_for(
            lambda: self.screen.xdotool(
                "search", "--onlyvisible", "--name", "^shell - Wine desktop$"
            ),
            60,
            what="Wine's desktop",
        ).split()[0]
        left, top, _, _ = self.screen.client_geometry(desktop)

        def icon():
            # The first launcher's icon, 32 px, stands in the top row's first 200 x 40 px.
            ground = self.screen.pixels(left + 400, top + 300, 1, 1)[0]
            pixels = self.screen.pixels(left, top, 200, 40)
            drawn = [(i % 200, i // 200) for i, p in enumerate(pixels) if p != ground]
            if len(drawn) < 200:
                return None
            xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
            return ground, pixels, (min(xs), min(ys), max(xs), max(ys))

        ground, pixels, (x0, y0, x1, y1) = wait_for(icon, 60, what="the shortcut's icon")
        wait_for(lambda: stable(self.screen, desktop), 30, what="the desktop drawn")
        save_screenshot(self.screen, "windows-desktop-shortcut.png")
        print(f"\nthe shortcut's icon spans {x1 - x0 + 1} x {y1 - y0 + 1} px", flush=True)
        self.assertLessEqual(x1 - x0 + 1, 32)
        self.assertLessEqual(y1 - y0 + 1, 32)
        # The globe is round: the corners of the square it stands in show the desktop.
        for cx, cy in ((x0, y0), (x1 - 2, y0), (x0, y1 - 2), (x1 - 2, y1 - 2)):
            corner = [pixels[(cy + dy) * 200 + cx + dx] for dy in range(3) for dx in range(3)]
            self.assertEqual(corner, [ground] * 9, f"the corner at ({cx}, {cy})")

    def test_portable_zip_from_a_chinese_folder(self):
        top = self.unzipped("绿色 软件")
        check_notices(self, top)
        check_guide(self, top)
        executable = os.path.join(top, "zembrac.exe")
        program = WindowsProgram(self.screen, self.prefix, executable)
        try:
            self.check_window_and_run(program, "zip")
        finally:
            program.kill()

    @contextlib.contextmanager
    def shown_from(self, folder):
        """zembrac.exe of the program folder started and its window shown: yields the
        window and a callable giving what the program wrote on standard error once it is
        ended."""
        with tempfile.TemporaryFile() as errors:
            process = subprocess.Popen(
                [WINE, os.path.join(folder, "zembrac.exe")],
                env=self.prefix.env,
                stdout=subprocess.DEVNULL,
                stderr=errors,
            )

            def said():
                process.kill()
                process.wait(timeout=30)
                errors.seek(0)
                return errors.read().decode("utf-8", errors="replace")

            try:
                window = wait_for(
                    lambda: self.screen.xdotool(
                        "search", "--onlyvisible", "--pid", str(process.pid), "--name", "^Zembrac"
                    ),
                    60,
                    what="the window",
                ).split()[0]
                yield window, said
            finally:
                process.kill()
                process.wait(timeout=30)

    def test_engine_with_a_second_name_is_refused(self):
        """An engine with a hard link beside it is not loaded: the window shows unskinned
        and the program says why on standard error."""
        top = self.unzipped("linked")
        os.link(os.path.join(top, "zembrac_skin.dll"), os.path.join(top, "spare.dll"))
        with self.shown_from(top) as (_, said):
            self.assertIn(
                "zembrac: the skin engine zembrac_skin.dll has more than one name (a hard link)",
                said(),
            )

    def test_refused_skin_reaches_the_debug_output(self):
        """A window program has no console: its line on a refused skin reaches Windows'
        debug output too, where Wine shows it."""
        top = self.unzipped("debug")
        with open(os.path.join(top, "abc.she"), "w", encoding="utf-8") as skin:
            skin.write(EXIT_AT_ONE_TO_ONE)
        # Wine 8 writes what reaches OutputDebugString among the warnings of its seh
        # channel.
        quiet = self.prefix.env["WINEDEBUG"]
        self.prefix.env["WINEDEBUG"] = "warn+seh"
        try:
            with self.shown_from(top) as (_, said):
                lines = said()
        finally:
            self.prefix.env["WINEDEBUG"] = quiet
        refusal = "zembrac: the skin abc.she is not applied: Command3 at rest"
        self.assertIn(refusal, lines)
        debug = [line for line in lines.splitlines() if ":OutputDebugString" in line]
        self.assertTrue(any(refusal in line for line in debug), "\n".join(debug[-5:]))

    def test_skin_checker_from_the_zip(self):
        """zembrac-skincheck.exe, run from cmd as a skin author would: the shipped skin
        applied, an Exit at 1:1 refused with the program's line, a 32 px caption that runs
        into a box refused, a missing file, and the picture it writes."""
        top = self.unzipped("checker")
        for name, sheet in (("exit.she", EXIT_AT_ONE_TO_ONE), ("big.she", LARGE_CAPTION)):
            with open(os.path.join(top, name), "w", encoding="utf-8") as skin:
                skin.write(sheet)
        windows_top = "C:\\checker\\" + os.path.basename(top)
        for skin, status, english in (
            ("abc.she", 0, "zembrac-skincheck: the skin abc.she would be applied"),
            ("exit.she", 1, "zembrac: the skin exit.she is not applied: Command3 at rest"),
            ("big.she", 1, "zembrac: the skin big.she is not applied: Text1 and Label17"),
        ):
            with self.subTest(skin=skin):
                result = self.checker(windows_top, skin)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                chinese, line = result.stdout.splitlines()[:2]
                self.assertTrue(chinese.startswith(f"皮肤 {skin} "), chinese)
                self.assertTrue(line.startswith(english), line)
                print(f"\n{chinese}\n{line}", flush=True)
        missing = self.checker(windows_top, "missing.she")
        self.assertEqual(missing.returncode, 2)
        self.assertIn("无法读取皮肤文件 missing.she", missing.stderr)
        written = self.checker(windows_top, "abc.she", "窗口.png")
        self.assertEqual(written.returncode, 0, written.stderr)
        picture = os.path.join(top, "窗口.png")
        with open(picture, "rb") as png:
            self.assertEqual(png.read(8), b"\x89PNG\r\n\x1a\n")
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            shutil.copy(picture, os.path.join(SCREENSHOTS, "skincheck-picture-wine.png"))

    def checker(self, folder, *arguments):
        """zembrac-skincheck.exe run from cmd in the program folder; its output in UTF-8."""
        result = subprocess.run(
            [WINE, "cmd", "/c", f"cd /d {folder} && zembrac-skincheck.exe {' '.join(arguments)}"],
            env=self.prefix.env,
            capture_output=True,
            timeout=300,
        )
        return subprocess.CompletedProcess(
            result.args,
            result.returncode,
            result.stdout.decode("utf-8", errors="replace").replace("\r", ""),
            result.stderr.decode("utf-8", errors="replace"),
        )

    def test_shipped_skin_is_applied_at_every_scale(self):
        """The shipped skin reads in every state at each common display scale of Windows
        (96, 120, 144 and 192 dots per inch): Start is drawn in the skin's blue and no
        refusal line is written."""
        top = self.unzipped("scales")
        for dpi in (96, 120, 144, 192):
            scale = dpi / 96
            desktop = r"HKCU\Control Panel\Desktop"
            self.prefix.run(
                "reg", "add", desktop, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"
            )
            with self.subTest(scale=scale), self.shown_from(top) as (window, said):
                # Once in many runs, Wine has shown the first window after LogPixels
                # changed at the scale before: the size is waited for, and a failure
                # says what the registry held.
                width = round(536 * scale)
                try:
                    wait_for(
                        lambda: self.screen.client_geometry(window)[2] == width,
                        20,
                        what=f"the window {width} px wide",
                    )
                except AssertionError as error:
                    held = self.prefix.registry(desktop)[1]
                    logpixels = [line for line in held.splitlines() if "LogPixels" in line]
                    raise AssertionError(f"{error}; the registry holds {logpixels}") from error
                left, top_edge, _, _ = self.screen.client_geometry(window)
                x, y, w, h = (round(v * scale) for v in BOXES["Command1"])

                def blue():
                    button = self.screen.pixels(left + x, top_edge + y, w, h)
                    return share(button, lambda c: c[2] > c[0] + 60) > 0.6

                # Shown is not yet painted: a large window takes a moment under Wine.
                wait_for(blue, 20, step=0.2, what=f"Start in the skin's blue at {scale}")
                self.assertNotIn("is not applied", said())


class IconTest(unittest.TestCase):
    def test_icons_black_under_their_masks(self):
        """Each image of the icon file, of the program built with it and of the installer
        is black wherever its mask is transparent; the icon file and the program keep the
        six images, 16, 32 and 48 px in 16 and 256 colours."""
        [archive] = glob.glob(os.path.join(PACKAGES, "zembrac-*-win64.zip"))
        with tempfile.TemporaryDirectory() as unpacked, zipfile.ZipFile(archive) as packed:
            [name] = [n for n in packed.namelist() if n.endswith("/zembrac.exe")]
            program = packed.extract(name, unpacked)
            for path, images in (
                (os.path.join(SOURCE, "assets", "zembrac.ico"), ICON_IMAGES),
                (program, ICON_IMAGES),
                (glob.glob(os.path.join(PACKAGES, "zembrac-*-win64-setup.exe"))[0], None),
            ):
                self.assertEqual(check_icon.faults_of(path, images), [], path)
                print(f"\n{os.path.basename(path)}: {len(check_icon.images_of(path))} images")


class SourceArchiveTest(unittest.TestCase):
    def test_source_and_what_rebuilds_it(self):
        """The source archive holds Debian's source of the Qt DLLs and of the translations
        as fetched, and the files of this tree that rebuild the DLLs."""
        [archive] = glob.glob(os.path.join(PACKAGES, "zembrac-*-win64-qt-source.tar.xz"))
        with tarfile.open(archive) as packed:
            names = packed.getnames()
        for pattern in (
            "source/qt6-base_*.dsc",
            "source/qt6-base_*.orig.tar.xz",
            "rebuild/scripts/windows/build-qt.sh",
            "rebuild/scripts/package-version.sh",
            "rebuild/cmake/mingw-w64-x86_64.cmake",
            "rebuild/packaging/windows/notices.py",
        ):
            self.assertTrue(fnmatch.filter(names, pattern), pattern)


if __name__ == "__main__":
    unittest.main(verbosity=2)
