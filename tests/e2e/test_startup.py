"""The window as a person finds it at start-up, and the input boxes that clear their
prompts."""

import datetime
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from harness import Display, Program, wait_for


class StartupTest(unittest.TestCase):
    def setUp(self):
        self.display = Display("1280x1024x24")
        self.program = Program(self.display)

    def tearDown(self):
        self.program.kill()
        self.display.close()

    def test_window_at_start_up(self):
        p = self.program
        self.assertEqual(self.display.xdotool("getwindowname", p.window), "Zembrac 2.0")
        self.assertEqual((p.width, p.height), (536, 524))
        # Centred on the 1280 x 1024 screen (no window manager, so no frame).
        self.assertEqual((p.left, p.top), (640 - 268, 512 - 262))

        launched = datetime.datetime.strptime(p.text("Label19"), "%Y/%m/%d %H:%M:%S")
        self.assertLess(abs((datetime.datetime.now() - launched).total_seconds()), 120)

        self.assertEqual(p.text("t1"), "填投票活动的公众号")
        self.assertEqual(p.text("t2"), "微信分享链接的网址")
        self.assertEqual(p.text("t3"), "投票选项名称")
        self.assertEqual(p.text("t4"), "2")
        self.assertEqual(p.text("Text1"), "1000")
        self.assertEqual(p.text("Label11"), "00:00:00")
        self.assertEqual(p.text("Label13"), "192.168.1.1")
        self.assertEqual(
            [p.node(b).name for b in ("Command1", "Command2", "Command3")], ["开 始", "停 止", "退 出"]
        )
        self.assertTrue(all(p.enabled(b) for b in ("Command1", "Command2", "Command3")))
        self.assertEqual(p.progress(), 0)

        # Screen readers hear each box by its caption.
        names = {box: p.node(box).name for box in ("t1", "t2", "t3", "t4", "Text1")}
        self.assertEqual(
            names, {"t1": "公众号：", "t2": "投票网址：", "t3": "投票对象：", "t4": "投票间隔：", "Text1": "需求票数："}
        )
        self.assertEqual(p.node("pbr1").name, "投票进度")

    def test_upper_boxes_clear_their_prompts_only(self):
        """Entering a box that shows its prompt empties it; what the user typed there stays
        when the box is entered again, by mouse, by keyboard or by a right-click."""
        p = self.program
        p.click("t1")
        wait_for(lambda: p.text("t1") == "", 10, what="t1 to clear its prompt")
        self.display.xdotool("type", "--delay", "20", "typed")
        wait_for(lambda: p.text("t1") == "typed", 10, what="the typing")
        p.click("t2")
        wait_for(lambda: p.text("t2") == "", 10, what="t2 to clear its prompt")
        self.assertEqual(p.text("t1"), "typed")
        p.click("t1")
        wait_for(lambda: p.focused("t1"), 10, what="t1 entered again by mouse")
        self.assertEqual(p.text("t1"), "typed")

        # By keyboard: t1 comes just before t4, and t2 just before t1.
        p.click("t4")
        self.display.xdotool("key", "shift+Tab")
        wait_for(lambda: p.focused("t1"), 10, what="t1 entered again by keyboard")
        self.assertEqual(p.text("t1"), "typed")
        self.display.xdotool("key", "shift+Tab", "shift+Tab")
        wait_for(lambda: p.text("t3") == "", 10, what="t3 to clear its prompt by keyboard")

        # By a right-click, whose menu then closes.
        p.click("t4")
        p.right_click("t1")
        self.display.xdotool("key", "Escape")
        wait_for(lambda: p.focused("t1"), 10, what="t1 entered by a right-click")
        self.assertEqual(p.text("t1"), "typed")

        # t4 and Text1 keep their texts.
        p.click("Text1")
        self.assertEqual(p.text("t4"), "2")
        self.assertEqual(p.text("Text1"), "1000")

    def test_enormous_paste_is_cut_and_the_window_goes_on(self):
        """10 MB put into t4 is cut at 32,767 characters; entering t1 then empties it at
        once."""
        p = self.program
        t4 = p.node("t4")
        t4.queryEditableText().setTextContents("7" * (10 * 1024 * 1024))
        wait_for(lambda: t4.queryText().characterCount == 32767, 30, what="the cut paste")
        t1 = p.node("t1")
        entered = time.monotonic()
        t1.queryComponent().grabFocus()
        wait_for(lambda: t1.queryText().getText(0, -1) == "", 10, step=0.002, what="t1 to clear")
        cleared = time.monotonic() - entered
        print(
            f"\n  t1 cleared {cleared * 1000:.0f} ms after entering, "
            f"peak memory {p.peak_memory_mib():.1f} MiB",
            flush=True,
        )
        # About 15 ms; the bound leaves room for a loaded machine.
        self.assertLess(cleared, 1)

    def test_screen_reader_hears_the_run(self):
        """The address, status line, counter and clock announce their changes."""
        from gi.repository import GLib

        p = self.program
        heard = []

        def listener(event):
            heard.append(event.source.name if event.source else None)

        p.pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
        expected = {
            "address": re.compile(r"^\d+\.\d+\.\d+\.\d+$"),
            "status": re.compile(r"^正在(加载活动页面|连接公众号)\.\.\.$"),
            "counter": re.compile(r"^\d+$"),
            "clock": re.compile(r"^\d+:\d+:\d+$"),
        }

        def heard_everything():
            return all(
                any(pattern.match(name or "") for name in heard) for pattern in expected.values()
            )

        context = GLib.MainContext.default()
        try:
            p.fill_valid_inputs("1")
            p.click("Command1")
            # Cycles repeat every 3 s, so a listener that reached the program late still
            # hears the next address and status line.
            end = time.monotonic() + 30
            while time.monotonic() < end and not heard_everything():
                context.iteration(False)
                time.sleep(0.01)
        finally:
            p.pyatspi.Registry.deregisterEventListener(
                listener, "object:property-change:accessible-name"
            )
        self.assertTrue(heard_everything(), heard)


class StartupFailureTest(unittest.TestCase):
    """Where no window can be shown, one clear line and status 1; a normal start prints
    nothing, even without XDG_RUNTIME_DIR."""

    CASES = [
        (
            "no such platform",
            {"QT_QPA_PLATFORM": "bogus"},
            r'no Qt platform plug-in is named "bogus"',
        ),
        ("no display", {"DISPLAY": None}, r"could not connect to display \(platform xcb\)"),
        (
            "no Wayland compositor",
            {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-none"},
            r"\(platform wayland\)$",
        ),
    ]

    def test_one_line_when_no_window_can_be_shown(self):
        for name, changes, expected in self.CASES:
            with self.subTest(name):
                env = dict(os.environ)
                for key, value in changes.items():
                    if value is None:
                        env.pop(key, None)
                    else:
                        env[key] = value
                result = subprocess.run(
                    [os.environ["ZEMBRAC_EXECUTABLE"]],
                    env=env,
                    capture_output=True,
                    text=True,
                    timeout=60,
                )
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertRegex(lines[0], r"^zembrac: cannot show the window: ")
                self.assertRegex(lines[0], expected)
                self.assertNotIn('""', lines[0])

    def test_a_normal_start_prints_nothing(self):
        with Display("1280x1024x24") as display:
            p = Program(display, accessible=False, environment={"XDG_RUNTIME_DIR": ""})
            try:
                time.sleep(1)
                self.assertEqual(p.output(), ["", ""])
            finally:
                p.kill()

    def test_starts_nothing_and_creates_no_folder(self):
        """With no session bus and no XDG_RUNTIME_DIR, the program (traced) starts no
        other program and creates no folder, and its window shows."""
        with Display("1280x1024x24") as display:
            scratch = tempfile.mkdtemp(prefix="zembrac-quiet-")
            try:
                env = display.env()
                for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
                    env.pop(name, None)
                # Where a runtime folder would go.
                env["TMPDIR"] = os.path.join(scratch, "tmp")
                os.mkdir(env["TMPDIR"])
                trace = os.path.join(scratch, "trace")
                process = subprocess.Popen(
                    [
                        "strace",
                        "-f",
                        "-qq",
                        "-e",
                        "trace=execve,fork,vfork,mkdir,mkdirat",
                        "-o",
                        trace,
                        os.environ["ZEMBRAC_EXECUTABLE"],
                    ],
                    env=env,
                    stdout=subprocess.DEVNULL,
                    stderr=subprocess.PIPE,
                    text=True,
                )
                try:
                    window = wait_for(
                        lambda: display.xdotool(
                            "search", "--onlyvisible", "--name", "^Zembrac 2.0$"
                        ),
                        30,
                        what="the window",
                    )
                    os.kill(int(display.xdotool("getwindowpid", window.split()[0])), signal.SIGTERM)
                    _, errors = process.communicate(timeout=30)
                finally:
                    process.kill()
                with open(trace, encoding="utf-8") as lines:
                    calls = [line.split(None, 1)[1] for line in lines]
                started = [call for call in calls if call.startswith(("execve", "fork", "vfork"))]
                self.assertEqual(len(started), 1, started)  # the program itself
                created = [
                    call
                    for call in calls
                    if call.startswith("mkdir") and call.rstrip().endswith("= 0")
                ]
                self.assertEqual(created, [])
                self.assertEqual(os.listdir(env["TMPDIR"]), [])
                self.assertEqual(errors, "")
            finally:
                shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
