"""Runs the real program on a private virtual X display and drives it from outside, as a
person would: real clicks and keys through the X server (xdotool), what the window shows
read through the accessibility tree (AT-SPI) and, for colours and pictures, from
screenshots of the display.

Run under a private D-Bus session (run-e2e.sh does that) with the system's python3, which
has pyatspi."""

import json
import os
import random
import re
import shutil
import subprocess
import tempfile
import time


def _geometry_file():
    """The window's geometry as the build writes it from the control table: given by
    ZEMBRAC_GEOMETRY, else beside the bin/ folder of the executable under test."""
    given = os.environ.get("ZEMBRAC_GEOMETRY")
    if given:
        return given
    executable = os.path.abspath(os.environ["ZEMBRAC_EXECUTABLE"])
    return os.path.join(os.path.dirname(os.path.dirname(executable)), "geometry.json")


with open(_geometry_file(), encoding="utf-8") as _file:
    _GEOMETRY = json.load(_file)
# Window-relative boxes (left, top, width, height in pixels) of every control.
BOXES = {name: tuple(box) for name, box in _GEOMETRY["controls"].items()}
WINDOW_SIZE = tuple(_GEOMETRY["window"])

# The accessible role of each control the tests read, from its kind in the control table.
_ACCESSIBLE_ROLES = {
    "TextBox": "text",
    "Label": "label",
    "PushButton": "push button",
    "ProgressBar": "progress bar",
}
ROLES = {
    name: _ACCESSIBLE_ROLES[kind]
    for name, kind in _GEOMETRY["kinds"].items()
    if kind in _ACCESSIBLE_ROLES
}


def wait_for(predicate, timeout, step=0.05, what="condition"):
    """Polls until predicate gives a true value, and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(step)


def _display_numbers_in_use():
    """Display numbers that have a lock file, a socket file or an abstract socket here.
    Abstract sockets belong to the network namespace, which other containers may share."""
    used = set()
    for name in os.listdir("/tmp"):
        match = re.fullmatch(r"\.X(\d+)-lock", name)
        if match:
            used.add(int(match.group(1)))
    if os.path.isdir("/tmp/.X11-unix"):
        for name in os.listdir("/tmp/.X11-unix"):
            if re.fullmatch(r"X\d+", name):
                used.add(int(name[1:]))
    with open("/proc/net/unix", encoding="utf-8", errors="replace") as table:
        used.update(int(n) for n in re.findall(r"/tmp/\.X11-unix/X(\d+)", table.read()))
    return used


class Display:
    """A private Xvfb server. The display number is drawn at random from a wide range
    rather than taking the lowest free one, so that test runs side by side in other
    containers (which see other lock files but may share abstract sockets) do not meet
    on the same display. The server never resets, so no client can arrive mid-reset."""

    def __init__(self, size="1280x1024x24", window_manager=False):
        self.window_manager = None
        self.runtime_dir = tempfile.mkdtemp(prefix="zembrac-e2e-")
        os.chmod(self.runtime_dir, 0o700)
        for _ in range(20):
            in_use = _display_numbers_in_use()
            number = random.choice([n for n in range(100, 20000) if n not in in_use])
            self.name = f":{number}"
            self.server = subprocess.Popen(
                ["Xvfb", self.name, "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
            try:
                if self._wait_until_ready():
                    if window_manager:
                        self._start_window_manager()
                    return
            except AssertionError:
                self.close()
                raise
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        raise RuntimeError("Xvfb did not start on any display")

    def _wait_until_ready(self):
        """True once the server takes connections; False when it ends (display taken)."""

        def state():
            if self.server.poll() is not None:
                return "ended"
            reached = (
                subprocess.run(
                    ["xdpyinfo"],
                    env=self.env(),
                    stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL,
                ).returncode
                == 0
            )
            return "ready" if reached else None

        return wait_for(state, 30, what=f"the X server on {self.name}") == "ready"

    def _start_window_manager(self):
        """openbox, a window manager that frames windows and announces their frames."""
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"],
            env=self.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        wait_for(
            lambda: "window id"
            in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                env=self.env(),
                capture_output=True,
                text=True,
            ).stdout,
            30,
            what="the window manager",
        )

    def client_geometry(self, window):
        """Left, top, width and height of a window's client area on the screen. (xdotool's
        getwindowgeometry counts a window manager's frame twice.)"""
        shown = subprocess.run(
            ["xwininfo", "-id", window], env=self.env(), capture_output=True, text=True, check=True
        ).stdout

        def field(name):
            return int(re.search(rf"{name}:\s+(-?\d+)", shown)[1])

        return (
            field("Absolute upper-left X"),
            field("Absolute upper-left Y"),
            field("Width"),
            field("Height"),
        )

    def frame_extents(self, window):
        """The frame a window manager drew around a window: left, right, top, bottom."""
        shown = self.xprop(window, "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"\d+", shown.partition("=")[2])
        return tuple(int(n) for n in numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def window_class(self, window):
        return re.findall(r'"([^"]*)"', self.xprop(window, "WM_CLASS"))

    def xprop(self, window, name):
        """xprop's answer for one property of a window."""
        return subprocess.run(
            ["xprop", "-id", window, name], env=self.env(), capture_output=True, text=True
        ).stdout

    def motif_hints(self, window):
        """What a window asks of the window manager: flags, functions, decorations."""
        shown = self.xprop(window, "_MOTIF_WM_HINTS")
        return tuple(int(n, 16) for n in re.findall(r"0x[0-9a-f]+", shown)[:3])

    def env(self):
        env = dict(os.environ)
        env.update(
            DISPLAY=self.name,
            XDG_RUNTIME_DIR=self.runtime_dir,
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_ACCESSIBILITY="1",
        )
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def xdotool(self, *args):
        result = subprocess.run(
            ["xdotool", *args], env=self.env(), capture_output=True, text=True, timeout=30
        )
        return result.stdout.strip() if result.returncode == 0 else ""

    def pixels(self, left, top, width, height):
        """The RGB pixels of a screen rectangle, row by row."""
        ppm = subprocess.run(
            [
                "import",
                "-window",
                "root",
                "-crop",
                f"{width}x{height}+{left}+{top}",
                "-depth",
                "8",
                "ppm:-",
            ],
            env=self.env(),
            capture_output=True,
            timeout=30,
            check=True,
        ).stdout
        # P6 header: magic, width, height, maxval, each followed by one blank; then RGB.
        position = 0
        for _ in range(4):
            while ppm[position : position + 1].isspace():
                position += 1
            while not ppm[position : position + 1].isspace():
                position += 1
        data = ppm[position + 1 :]
        return [tuple(data[i : i + 3]) for i in range(0, len(data) - 2, 3)]

    def save_screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env(), timeout=30, check=True)

    def close(self):
        if self.window_manager:
            self.window_manager.terminate()
            self.window_manager.wait(timeout=10)
        self.server.terminate()
        self.server.wait(timeout=10)
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def accessible_app(pid):
    """The accessible application of the process pid, or None. Qt's own entry: under
    GNOME's platform theme, GTK registers the process as an application of its own too,
    with no windows."""
    import pyatspi  # the system's python3 has it

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.get_toolkit_name() == "Qt":
            return app
    return None


def walk(node):
    """Every accessible object under node, depth first."""
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def emulated(command):
    """A command of the build under test, run under the build's emulator when it is a cross
    build (ZEMBRAC_EMULATOR). qemu-user runs a program in its own process, so the process
    is the program's, for the accessibility tree too."""
    return [*os.environ.get("ZEMBRAC_EMULATOR", "").split(), *command]


# Texts that pass Start's checks in the upper boxes.
VALID_INPUTS = [("t1", "gh_1234"), ("t2", "http://example.invalid/vote"), ("t3", "option")]


class Program:
    """The built zembrac, started on a display, its window and accessibility tree found."""

    def __init__(self, display, executable=None, accessible=True, environment=None):
        self.display = display
        self.scale = float((environment or {}).get("QT_SCALE_FACTOR", 1))
        executable = executable or os.environ["ZEMBRAC_EXECUTABLE"]
        # Files, not pipes: a program writing more than a pipe holds must never block.
        self.stdout = tempfile.TemporaryFile()
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            emulated([executable]),
            env={**display.env(), **(environment or {})},
            stdout=self.stdout,
            stderr=self.stderr,
        )
        try:
            self.window = wait_for(self._find_window, 60, what="the window").split()[0]
        except AssertionError as error:
            self.kill()
            raise AssertionError(f"{error}; the program wrote:\n" f"{self.output()[1]}") from error
        self.left, self.top, self.width, self.height = display.client_geometry(self.window)
        self.app = None
        if accessible:
            import pyatspi  # the system's python3 has it

            self.pyatspi = pyatspi
            self.app = wait_for(self._find_app, 30, what="the program in the accessibility tree")

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError(
                f"the program ended with status {self.process.returncode} "
                f"before showing its window:\n{self.output()[1]}"
            )
        # Visible only: the window exists, unmapped and unplaced, a moment before it shows.
        return self.display.xdotool("search", "--onlyvisible", "--name", "^Zembrac 2.0$")

    def output(self):
        """What the program wrote to its standard output and error so far (all of it,
        once it has ended)."""
        if self.stdout.closed:
            return self.ended_output
        texts = []
        for stream in (self.stdout, self.stderr):
            stream.seek(0)
            texts.append(stream.read().decode(errors="replace"))
        return texts

    def _find_app(self):
        return accessible_app(self.process.pid)

    # --- reading what the window shows -------------------------------------------------

    def nodes(self):
        return list(walk(self.app))

    def top_levels(self):
        return [child for child in self.app if child is not None]

    def message_box(self):
        """The open message box (an alert titled 提示), or None."""
        for top in self.top_levels():
            if top.name == "提示" and top.getRoleName() in ("dialog", "alert"):
                return top
        return None

    def extents(self, node):
        box = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return (box.x, box.y, box.width, box.height)

    def box(self, control):
        """Where the window shows a control, in device pixels relative to the window."""
        return tuple(round(value * self.scale) for value in BOXES[control])

    def node(self, control):
        """The accessible object of a control, found where the window shows it. The tree
        reports positions in device-independent pixels."""
        left, top, _, _ = BOXES[control]
        x = self.left / self.scale + left + 1
        y = self.top / self.scale + top + 1
        role = ROLES[control]
        for node in self.nodes():
            if node.getRoleName() != role:
                continue
            nx, ny, nw, nh = self.extents(node)
            if nx <= x < nx + nw and ny <= y < ny + nh:
                return node
        raise AssertionError(f"no {role} at the place of {control}")

    def text(self, control):
        node = self.node(control)
        if ROLES[control] == "text":
            return node.queryText().getText(0, -1)
        return node.name

    def enabled(self, control):
        return self.node(control).getState().contains(self.pyatspi.STATE_ENABLED)

    def focused(self, control):
        return self.node(control).getState().contains(self.pyatspi.STATE_FOCUSED)

    def progress(self):
        return self.node("pbr1").queryValue().currentValue

    def pixels(self, control):
        left, top, width, height = self.box(control)
        return self.display.pixels(self.left + left, self.top + top, width, height)

    # --- acting as a person ------------------------------------------------------------

    def click(self, control):
        left, top, width, height = self.box(control)
        self.display.xdotool(
            "mousemove",
            str(self.left + left + width // 2),
            str(self.top + top + height // 2),
            "click",
            "1",
        )

    def right_click(self, control):
        """Right-clicks the middle of the control and waits for its context menu, which
        opens to the right of and below the pointer."""
        left, top, width, height = self.box(control)
        x, y = self.left + left + width // 2, self.top + top + height // 2
        under_menu = (x + 4, y + 4, 60, 40)
        before = self.display.pixels(*under_menu)
        self.display.xdotool("mousemove", str(x), str(y), "click", "3")
        wait_for(
            lambda: self.display.pixels(*under_menu) != before, 10, what=f"{control}'s context menu"
        )

    def type_into(self, control, text, select_all=False):
        self.click(control)
        if select_all:
            self.display.xdotool("key", "ctrl+a")
        self.display.xdotool("type", "--delay", "20", text)

    def fill_valid_inputs(self, interval):
        for box, text in VALID_INPUTS:
            self.type_into(box, text)
        self.type_into("t4", interval, select_all=True)
        if self.app:
            wait_for(lambda: self.text("t4") == interval, 10, what="the interval typed")

    def peak_memory_mib(self):
        """The most memory the program has held so far (VmHWM), in MiB."""
        with open(f"/proc/{self.process.pid}/status", encoding="utf-8") as status:
            kib = next(line.split()[1] for line in status if line.startswith("VmHWM"))
        return int(kib) / 1024

    def kill(self):
        """Ends the program, if it still runs, and closes what it wrote to."""
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=10)
        if not self.stdout.closed:
            self.ended_output = self.output()
            self.stdout.close()
            self.stderr.close()


def luminance(pixel):
    """Relative luminance of an sRGB pixel."""

    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in pixel)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ink_contrast(pixels):
    """Contrast ratio between a box's background (its commonest colour) and its ink (the
    pixel that stands out most from it): 1 is invisible, 21 black on white."""
    background = max(set(pixels), key=pixels.count)
    ground = luminance(background)
    ink = max((luminance(p) for p in pixels), key=lambda value: abs(value - ground))
    light, dark = max(ground, ink), min(ground, ink)
    return (light + 0.05) / (dark + 0.05)


def share(pixels, predicate):
    return sum(1 for pixel in pixels if predicate(pixel)) / max(1, len(pixels))


# The accent colours of the two pictures: the confirmed vote's green, the loading blue.
VOTE_GREEN = (22, 163, 74)
LOADING_BLUE = (37, 99, 235)


def near(colour, tolerance=30):
    """A pixel test: within tolerance of colour in every channel."""
    return lambda p: all(abs(a - b) < tolerance for a, b in zip(p, colour))


def is_green(p):
    return p[1] > 200 and p[0] < 80 and p[2] < 80


def is_blue(p):
    return p[2] > 200 and p[0] < 80 and p[1] < 80


def is_red(p):
    return p[0] > 200 and p[1] < 80 and p[2] < 80
