"""CPU of a run beside the duty floor: the program running with the interval at 2 s, and
the same window in plain Qt widgets doing the same visible work (zembrac_dutyfloor),
side by side on one display over the same stretch, in rounds each started afresh. Each
round gives a ratio; the figure is their median. CPU is read from every thread's
schedstat, to the nanosecond.

    runcpu.py [--wine] [--rounds N] [--seconds S] BUILD_BIN_FOLDER

With --wine, the Windows builds of both programs in BUILD_BIN_FOLDER run under Wine
(each with its own process found by its executable's name), and the CPU counted is the
program's own process. Prints one line per round and the median."""

import argparse
import contextlib
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
harness = None  # the end-to-end harness, imported once the window's geometry is known

# A run's cycle is 5 s at the interval of 2 s: a whole number of cycles per stretch.
DEFAULT_SECONDS = 60
DEFAULT_ROUNDS = 3
# From Start to the stretch measured: the first cycle's pictures are decoded by then.
SETTLE_SECONDS = 2


def cpu_seconds(pid):
    """CPU time of all the process's threads (schedstat), in seconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended while being read
    return total / 1e9


def cpu_shares(pids, seconds):
    """Each process's CPU share of one core over the same stretch."""
    started = time.monotonic()
    before = [cpu_seconds(pid) for pid in pids]
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    return [(cpu_seconds(pid) - cpu) / elapsed for pid, cpu in zip(pids, before)]


def process_of(executable_name, timeout=60):
    """The pid of the Wine process running the named Windows executable."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as line:
                    words = line.read().split(b"\0")
            except OSError:
                continue
            if any(
                w.replace(b"\\", b"/").endswith(b"/" + executable_name.encode()) for w in words[:2]
            ):
                return int(pid)
        time.sleep(0.1)
    raise RuntimeError(f"no process runs {executable_name}")


# Where each window stands while both run: apart, so neither covers the other.
PROGRAM_AT = (0, 0)
FLOOR_AT = (640, 0)


class LinuxRunner:
    def __init__(self, display, folder):
        self.display = display
        self.folder = folder

    @contextlib.contextmanager
    def running(self):
        """The duty floor, then the program running with the interval at 2 s: their pids."""
        floor = subprocess.Popen(
            [f"{self.folder}/zembrac_dutyfloor"],
            env=self.display.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        program = None
        try:
            floor_window = wait_for_window(self.display, "^Duty floor$")
            program = harness.Program(self.display, f"{self.folder}/zembrac", accessible=False)
            program.fill_valid_inputs("2")
            program.click("Command1")
            self.display.xdotool("windowmove", program.window, *map(str, PROGRAM_AT))
            self.display.xdotool("windowmove", floor_window, *map(str, FLOOR_AT))
            yield program.process.pid, floor.pid
        finally:
            if program:
                program.kill()
            floor.kill()
            floor.wait()


class WineRunner:
    def __init__(self, folder):
        sys.path.insert(0, os.path.join(HERE, "..", "tests", "windows"))
        import test_installed as wine

        self.wine = wine
        self.folder = folder
        self.screen = wine.Screen()
        self.prefix = wine.WinePrefix()

    def close(self):
        self.prefix.close()

    @contextlib.contextmanager
    def running(self):
        floor = self.prefix.start(os.path.join(self.folder, "zembrac_dutyfloor.exe"))
        try:
            floor_window = wait_for_window(self.screen, "^Duty floor$")
            program = self.wine.WindowsProgram(
                self.screen, self.prefix, os.path.join(self.folder, "zembrac.exe")
            )
            for box, text in harness.VALID_INPUTS:
                program.type_into(box, text)
            program.type_into("t4", "2", select_all=True)
            program.click("Command1")
            self.screen.xdotool("windowmove", program.window, *map(str, PROGRAM_AT))
            self.screen.xdotool("windowmove", floor_window, *map(str, FLOOR_AT))
            yield process_of("zembrac.exe"), process_of("zembrac_dutyfloor.exe")
        finally:
            floor.kill()
            floor.wait()
            # Every process of the prefix ended, so the next round starts afresh.
            wineserver = os.path.join(os.path.dirname(self.wine.WINE), "wineserver")
            subprocess.run([wineserver, "-k"], env=self.prefix.env, capture_output=True)


def wait_for_window(screen, title, timeout=60):
    return harness.wait_for(
        lambda: screen.xdotool("search", "--onlyvisible", "--name", title),
        timeout,
        what=f"the window {title}",
    ).split()[0]


def measure(runner, rounds, seconds, out=sys.stdout):
    """Rounds of the program and the floor side by side over the same stretch, so that
    what the machine does meanwhile weighs on both alike; returns the median ratio."""
    ratios = []
    for number in range(rounds):
        with runner.running() as pids:
            time.sleep(SETTLE_SECONDS)
            program, floor = cpu_shares(pids, seconds)
        ratios.append(program / max(floor, 1e-9))
        print(
            f"round {number + 1}: program {program * 100:.3f} %, floor {floor * 100:.3f} %: "
            f"{ratios[-1]:.2f} x",
            file=out,
            flush=True,
        )
    return statistics.median(ratios), ratios


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--rounds", type=int, default=DEFAULT_ROUNDS)
    parser.add_argument("--seconds", type=float, default=DEFAULT_SECONDS)
    parser.add_argument("folder")
    arguments = parser.parse_args()
    folder = os.path.abspath(arguments.folder)
    os.environ.setdefault("ZEMBRAC_GEOMETRY", os.path.join(folder, "..", "geometry.json"))
    global harness
    import harness

    if arguments.wine:
        runner = WineRunner(folder)
        try:
            median, _ = measure(runner, arguments.rounds, arguments.seconds)
        finally:
            runner.close()
        where = "under Wine"
    else:
        with harness.Display() as display:
            median, _ = measure(LinuxRunner(display, folder), arguments.rounds, arguments.seconds)
        where = "on Linux"
    print(
        f"run CPU {where}, median of {arguments.rounds} rounds of {arguments.seconds:.0f} s: "
        f"{median:.2f} x the duty floor"
    )


if __name__ == "__main__":
    main()
