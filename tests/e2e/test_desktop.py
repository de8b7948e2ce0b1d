"""The window at home on real desktops: under a window manager and without one, under a
dark style, and on Wayland. Each situation is one test that checks what a person there
would notice first: where the window stands, whether the keyboard reaches it, whether
every text can be read, and the message box's title and button."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import (
    Display,
    Program,
    accessible_app,
    ink_contrast,
    is_green,
    share,
    wait_for,
    walk,
)

HERE = os.path.dirname(os.path.abspath(__file__))
DESKTOP_ENTRY = os.path.join(HERE, "..", "..", "packaging", "org.zembrac.Zembrac.desktop")
SCREENSHOTS = os.environ.get("ZEMBRAC_SCREENSHOTS", tempfile.gettempdir())


def save_screenshot(display, name):
    os.makedirs(SCREENSHOTS, exist_ok=True)
    path = os.path.join(SCREENSHOTS, name)
    display.save_screenshot(path)
    print(f"\nscreenshot: {path}", flush=True)


# The desktop's look, as a user may have set it: Qt's Adwaita styles, and GNOME's platform
# theme (qt6-gtk-platformtheme), which brings its own button texts and palette.
LOOKS = [
    ("no style set", {}),
    ("Adwaita", {"QT_STYLE_OVERRIDE": "Adwaita"}),
    ("Adwaita-Dark", {"QT_STYLE_OVERRIDE": "Adwaita-Dark"}),
    ("GNOME theme", {"XDG_CURRENT_DESKTOP": "GNOME"}),
    ("GNOME theme, Adwaita", {"XDG_CURRENT_DESKTOP": "GNOME", "QT_STYLE_OVERRIDE": "Adwaita"}),
    (
        "GNOME theme, Adwaita-Dark",
        {"XDG_CURRENT_DESKTOP": "GNOME", "QT_STYLE_OVERRIDE": "Adwaita-Dark"},
    ),
]


class DesktopTest(unittest.TestCase):
    def check_message_box(self, p):
        """The box of the first check: its text, its one button 确定, and its place,
        centred on the window."""
        box = wait_for(p.message_box, 20, what="the message box")
        labels = [node.name for node in walk(box) if node.getRoleName() == "label"]
        self.assertIn("请先填写公众号", labels)
        buttons = [node.name for node in walk(box) if node.getRoleName() == "push button"]
        self.assertEqual(buttons, ["确定"])
        box_window = wait_for(
            lambda: p.display.xdotool("search", "--onlyvisible", "--name", "^提示$"),
            20,
            what="the box's window",
        )
        bx, by, bw, bh = p.display.client_geometry(box_window.split()[0])
        offset = (bx + bw / 2 - (p.left + p.width / 2), by + bh / 2 - (p.top + p.height / 2))
        self.assertLessEqual(
            max(abs(offset[0]), abs(offset[1])),
            2,
            f"the box's centre stands {offset} from the window's",
        )

    def check_shows_whole(self, p, name):
        """The box's text shows from its first glyph: the ink of its one line spans all
        its characters (12 px each in the window's 9 pt face), and starts clear of the
        box's left edge. A text scrolled by a character, or cut at the edge, spans less."""
        text = p.text(name)
        _, _, width, height = p.box(name)
        pixels = p.pixels(name)
        inked = sorted(
            {
                i % width
                for i, pixel in enumerate(pixels)
                if max(pixel) < 110 and 2 <= i // width < height - 2
            }
        )
        self.assertTrue(inked, f"{name} shows no text")
        span = inked[-1] - inked[0] + 1
        self.assertGreaterEqual(inked[0], 3, f"{name}'s text touches the box's left edge")
        self.assertGreaterEqual(
            span, 12 * len(text) - 4, f"{name}'s ink spans {span} px for {len(text)} characters"
        )

    def check_keyboard_at_load(self, p, key="space"):
        """Start has the focus as the window opens: Space, or Return, presses it (t1 still
        holds its placeholder, so the first check speaks), and Tab three times reaches
        t3."""
        p.display.xdotool("key", key)
        self.check_message_box(p)
        # A window manager gives the new box the keyboard a moment after it appears.
        wait_for(
            lambda: p.display.xdotool("getwindowfocus", "getwindowname") == "提示",
            20,
            what="the box to take the keyboard",
        )
        p.display.xdotool("key", "Return")
        wait_for(lambda: p.message_box() is None, 20, what="the box to close")
        wait_for(
            lambda: p.display.xdotool("getwindowfocus", "getwindowname") == "Zembrac 2.0",
            20,
            what="the window to take the keyboard back",
        )
        for _ in range(3):
            p.display.xdotool("key", "Tab")
        wait_for(lambda: p.text("t3") == "", 10, what="Tab x 3 to reach and empty t3")
        self.assertEqual(p.text("t1"), "填投票活动的公众号")
        self.assertEqual(p.text("t2"), "微信分享链接的网址")

    def check_return_after_stop(self, p):
        """Stop, clicked during a run, disables itself and hands the focus to 开 始: the
        next Return starts a new run and never ends the program."""
        p.fill_valid_inputs("1")
        p.click("Command1")
        wait_for(lambda: p.text("Label13") != "192.168.1.1", 20, what="the run to start")
        p.click("Command2")
        wait_for(lambda: not p.enabled("Command2"), 20, what="Stop to disable itself")

        def focused():
            return p.node("Command1").getState().contains(p.pyatspi.STATE_FOCUSED)

        wait_for(focused, 20, what="the focus on 开 始")
        p.display.xdotool("key", "Return")
        wait_for(lambda: p.enabled("Command2"), 20, what="Return to start a new run")
        self.assertIsNone(p.process.poll(), "Return after Stop ended the program")

    def test_under_a_window_manager(self):
        with Display("1280x1024x24", window_manager=True) as display:
            p = Program(display)
            try:
                left, right, top, bottom = display.frame_extents(p.window)
                self.assertGreater(top, 0, "openbox draws a title bar")
                outer = (p.width + left + right, p.height + top + bottom)
                frame_at = (p.left - left, p.top - top)
                # The outer window, frame included, centred on the screen.
                self.assertLessEqual(abs(frame_at[0] - (1280 - outer[0]) / 2), 1, frame_at)
                self.assertLessEqual(abs(frame_at[1] - (1024 - outer[1]) / 2), 1, frame_at)
                with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
                    wm_class = re.search(r"^StartupWMClass=(.*)$", entry.read(), re.M)[1]
                self.assertEqual(display.window_class(p.window)[1], wm_class)
                # Move, minimise and close: no maximise, no resizing.
                flags, functions, decorations = display.motif_hints(p.window)
                self.assertEqual(flags & 0x3, 0x3)
                self.assertEqual(functions, 0x4 | 0x8 | 0x20, hex(functions))
                self.assertFalse(decorations & 0x40, hex(decorations))
                self.check_keyboard_at_load(p)
                save_screenshot(display, "window-openbox.png")
                self.check_return_after_stop(p)
            finally:
                p.kill()

    def test_without_a_window_manager(self):
        with Display("1280x1024x24") as display:
            p = Program(display)
            try:
                self.assertEqual((p.left, p.top), (640 - 268, 512 - 262))
                self.check_keyboard_at_load(p, key="Return")
                self.check_return_after_stop(p)
            finally:
                p.kill()

    def test_one_look_under_every_style_and_theme(self):
        """Whatever style and platform theme the desktop sets, every placeholder shows
        whole, the box's button reads 确定 and the box stands centred on the window. Return
        presses the focused 开 始."""
        with Display("1280x1024x24", window_manager=True) as display:
            for look, environment in LOOKS:
                with self.subTest(look=look):
                    p = Program(display, environment=environment)
                    try:
                        for name in ("t1", "t2", "t3"):
                            self.check_shows_whole(p, name)
                        save_screenshot(
                            display, f"look-{look.replace(', ', '-')}.png".replace(" ", "-")
                        )
                        p.display.xdotool("key", "Return")
                        self.check_message_box(p)
                        if look.endswith("Adwaita-Dark"):
                            save_screenshot(display, "message-box-dark.png")
                    finally:
                        p.kill()

    def test_under_a_dark_style(self):
        """Adwaita-Dark brings a dark palette; the window keeps its own light colours, so
        every caption and text contrasts with its ground and the status colours show."""
        with Display("1280x1024x24", window_manager=True) as display:
            p = Program(display, environment={"QT_STYLE_OVERRIDE": "Adwaita-Dark"})
            try:
                texts = [
                    "Label1",
                    "Label5",
                    "Label18",
                    "Label12",
                    "Label16",
                    "Check1",
                    "Label11",
                    "Label13",
                    "Label19",
                    "t1",
                    "t4",
                    "Text1",
                ]
                contrasts = {}

                def all_readable():
                    contrasts.update(
                        {name: round(ink_contrast(p.pixels(name)), 1) for name in texts}
                    )
                    return min(contrasts.values()) >= 4.5

                try:
                    wait_for(all_readable, 20, step=0.2, what="every text to be readable")
                finally:
                    print(f"\ncontrast of ink against ground: {contrasts}", flush=True)
                    save_screenshot(display, "window-dark-style.png")
                p.fill_valid_inputs("1")
                p.click("Command1")
                wait_for(
                    lambda: share(p.pixels("Label15"), is_green) > 0.002,
                    20,
                    what="the green status line",
                )
            finally:
                p.kill()


def wayland_available():
    plugin_dirs = [
        "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms",
        "/usr/lib/aarch64-linux-gnu/qt6/plugins/platforms",
    ]
    has_plugin = any(os.path.exists(os.path.join(d, "libqwayland-generic.so")) for d in plugin_dirs)
    return shutil.which("weston") and shutil.which("weston-screenshooter") and has_plugin


class Compositor:
    """A headless Weston on a private socket, its screen readable by screenshots."""

    def __init__(self, runtime_dir):
        self.runtime_dir = runtime_dir
        self.socket = f"wayland-zembrac-{os.getpid()}"
        self.process = subprocess.Popen(
            [
                "weston",
                "--backend=headless-backend.so",
                "--use-pixman",
                "--debug",
                f"--socket={self.socket}",
                "--width=1280",
                "--height=1024",
                "--idle-time=0",
            ],
            env=self.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        wait_for(
            lambda: os.path.exists(os.path.join(runtime_dir, self.socket)),
            30,
            what="Weston's socket",
        )

    def env(self):
        return {**os.environ, "XDG_RUNTIME_DIR": self.runtime_dir}

    def screenshot(self, name):
        os.makedirs(SCREENSHOTS, exist_ok=True)
        before = set(os.listdir(SCREENSHOTS))
        subprocess.run(
            ["weston-screenshooter"],
            cwd=SCREENSHOTS,
            timeout=30,
            check=True,
            env={**self.env(), "WAYLAND_DISPLAY": self.socket},
        )
        made = sorted(set(os.listdir(SCREENSHOTS)) - before)
        path = os.path.join(SCREENSHOTS, name)
        os.replace(os.path.join(SCREENSHOTS, made[-1]), path)
        print(f"\nscreenshot: {path}", flush=True)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


@unittest.skipUnless(wayland_available(), "needs weston and Qt's Wayland plug-in")
class WaylandTest(unittest.TestCase):
    def test_on_wayland(self):
        with Display("1280x1024x24") as display:
            compositor = Compositor(display.runtime_dir)
            try:
                session = {"WAYLAND_DISPLAY": compositor.socket, "XDG_SESSION_TYPE": "wayland"}
                # With XWayland (here: an X display) beside Wayland, the window is placed
                # through X11: it appears on the X display, centred.
                p = Program(display, environment=session)
                try:
                    self.assertEqual((p.left, p.top), (640 - 268, 512 - 262))
                finally:
                    p.kill()
                # Native Wayland, where the compositor places the window.
                self.run_natively(display, {**session, "QT_QPA_PLATFORM": "wayland"}, compositor)
            finally:
                compositor.close()

    def run_natively(self, display, environment, compositor):
        import pyatspi

        env = {**display.env(), **environment}
        env.pop("DISPLAY")
        process = subprocess.Popen(
            [os.environ["ZEMBRAC_EXECUTABLE"]],
            env=env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
        )
        try:

            def find_app():
                self.assertIsNone(process.poll(), "the program ended early")
                return accessible_app(process.pid)

            app = wait_for(find_app, 60, what="the program on Wayland")

            def button(node, name):
                return wait_for(
                    lambda: next(
                        (
                            n
                            for n in walk(node)
                            if n.name == name and n.getRoleName() == "push button"
                        ),
                        None,
                    ),
                    30,
                    what=f"the button {name}",
                )

            def alert():
                return next((top for top in app if top is not None and top.name == "提示"), None)

            button(app, "开 始").queryAction().doAction(0)
            box = wait_for(alert, 30, what="the message box")
            # A client-side title bar centres the title between its icon and its three
            # buttons; the box is wide enough for the title to stand clear of them.
            width = box.queryComponent().getExtents(pyatspi.WINDOW_COORDS).width
            self.assertGreaterEqual(width, 220)
            time.sleep(0.5)  # let the compositor draw the box before its screenshot
            compositor.screenshot("message-box-wayland.png")
            button(box, "确定").queryAction().doAction(0)
            wait_for(lambda: alert() is None, 30, what="the box to close")
            button(app, "退 出").queryAction().doAction(0)
            self.assertEqual(process.wait(timeout=10), 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


if __name__ == "__main__":
    unittest.main(verbosity=2)
