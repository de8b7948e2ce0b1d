"""Runs the real program on a private virtual X display and drives it from outside with
xdotool, as a person would: real clicks and keys through the X server."""

import os
import shutil
import subprocess
import tempfile
import time

# Window coordinates (pixels) of the centres of the controls the tests use: the control
# table's twips / 15, plus the frame offset for controls inside a frame.
FRAME1 = (16, 8)
FRAME2 = (280, 8)
CENTRES = {
    "t1": (FRAME1[0] + 96 + 60, FRAME1[1] + 35 + 11),
    "t2": (FRAME1[0] + 96 + 60, FRAME1[1] + 75 + 11),
    "t3": (FRAME1[0] + 96 + 60, FRAME1[1] + 115 + 11),
    "t4": (FRAME2[0] + 96 + 16, FRAME2[1] + 29 + 9),
    "Command1": (24 + 36, 472 + 16),
    "Command2": (112 + 36, 472 + 16),
    "Command3": (200 + 36, 472 + 16),
}


def wait_for(predicate, timeout, step=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}")


class Display:
    """A private Xvfb server on a free display number, chosen by the server itself."""

    def __init__(self, size="1280x1024x24"):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        self.runtime_dir = tempfile.mkdtemp(prefix="zembrac-e2e-")
        os.chmod(self.runtime_dir, 0o700)

    def env(self):
        env = dict(os.environ)
        env.update(DISPLAY=self.name, XDG_RUNTIME_DIR=self.runtime_dir)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                                text=True, timeout=30)
        return result.stdout.strip() if result.returncode == 0 else ""

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Program:
    """The built zembrac, started on a display, with its window found."""

    def __init__(self, display, executable):
        self.display = display
        self.process = subprocess.Popen([executable], env=display.env(),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.window = wait_for(lambda: display.xdotool("search", "--name", "^Zembrac 2.0$"),
                               60, what="the window").split()[0]
        shell = display.xdotool("getwindowgeometry", "--shell", self.window)
        geometry = dict(line.split("=", 1) for line in shell.splitlines())
        self.left, self.top = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def click(self, control):
        x, y = CENTRES[control]
        self.display.xdotool("mousemove", str(self.left + x), str(self.top + y),
                             "click", "1")

    def type_into(self, control, text, select_all=False):
        self.click(control)
        if select_all:
            self.display.xdotool("key", "ctrl+a")
        self.display.xdotool("type", "--delay", "20", text)

    def fill_valid_inputs(self, interval):
        self.type_into("t1", "gh_1234")
        self.type_into("t2", "http://example.invalid/vote")
        self.type_into("t3", "option")
        self.type_into("t4", interval, select_all=True)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
