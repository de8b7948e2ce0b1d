"""CPU of a run beside the duty floor: the program running with the interval at 2 s, and
the same window in plain Qt widgets doing the same visible work (zembrac_dutyfloor), each
for the same stretch, in alternating rounds. Each round gives a ratio; the figure is
their median. CPU is read from every thread's schedstat, to the nanosecond.

    runcpu.py [--wine] [--rounds N] [--seconds S] BUILD_BIN_FOLDER

With --wine, the Windows builds of both programs in BUILD_BIN_FOLDER run under Wine
(each with its own process found by its executable's name), and the CPU counted is the
program's own process. Prints one line per round and the median."""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

# A run's cycle is 5 s at the interval of 2 s: a whole number of cycles per stretch.
DEFAULT_SECONDS = 60
DEFAULT_ROUNDS = 3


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


def cpu_share(pid, seconds):
    """The process's CPU share of one core over the given stretch."""
    started, cpu = time.monotonic(), cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - cpu) / (time.monotonic() - started)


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
            if any(w.replace(b"\\", b"/").endswith(b"/" + executable_name.encode())
                   for w in words[:2]):
                return int(pid)
        time.sleep(0.1)
    raise RuntimeError(f"no process runs {executable_name}")


class LinuxRunner:
    def __init__(self, display, folder):
        from harness import Program

        self.display = display
        self.folder = folder
        self.program_class = Program

    def program_share(self, seconds):
        program = self.program_class(self.display, f"{self.folder}/zembrac", accessible=False)
        try:
            program.fill_valid_inputs("2")
            program.click("Command1")
            time.sleep(1)
            return cpu_share(program.process.pid, seconds)
        finally:
            program.kill()

    def floor_share(self, seconds):
        process = subprocess.Popen([f"{self.folder}/zembrac_dutyfloor"], env=self.display.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while not self.display.xdotool("search", "--onlyvisible", "--name", "^Duty floor$"):
                time.sleep(0.05)
            time.sleep(1)
            return cpu_share(process.pid, seconds)
        finally:
            process.kill()
            process.wait()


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
        self.screen.close()

    def program_share(self, seconds):
        program = self.wine.WindowsProgram(self.screen, self.prefix,
                                           os.path.join(self.folder, "zembrac.exe"))
        try:
            program.type_into("t1", "gh_1234")
            program.type_into("t2", "http://example.invalid/vote")
            program.type_into("t3", "option")
            program.type_into("t4", "2", select_all=True)
            program.click("Command1")
            time.sleep(1)
            return cpu_share(process_of("zembrac.exe"), seconds)
        finally:
            program.kill()
            self.end_all()

    def floor_share(self, seconds):
        process = self.prefix.start(os.path.join(self.folder, "zembrac_dutyfloor.exe"))
        try:
            pid = process_of("zembrac_dutyfloor.exe")
            while not self.screen.xdotool("search", "--onlyvisible", "--name", "^Duty floor$"):
                time.sleep(0.05)
            time.sleep(1)
            return cpu_share(pid, seconds)
        finally:
            process.kill()
            process.wait()
            self.end_all()

    def end_all(self):
        """Every process of the prefix ended, so the next round starts afresh."""
        wineserver = os.path.join(os.path.dirname(self.wine.WINE), "wineserver")
        subprocess.run([wineserver, "-k"], env=self.prefix.env, capture_output=True)


def measure(runner, rounds, seconds, out=sys.stdout):
    """Alternating rounds, the floor first in every other one; returns the median ratio."""
    ratios = []
    for number in range(rounds):
        order = ("floor", "program") if number % 2 else ("program", "floor")
        share = {}
        for which in order:
            share[which] = getattr(runner, f"{which}_share")(seconds)
        ratios.append(share["program"] / max(share["floor"], 1e-9))
        print(f"round {number + 1}: program {share['program'] * 100:.3f} %, "
              f"floor {share['floor'] * 100:.3f} %: {ratios[-1]:.2f} x", file=out, flush=True)
    return statistics.median(ratios), ratios


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--rounds", type=int, default=DEFAULT_ROUNDS)
    parser.add_argument("--seconds", type=float, default=DEFAULT_SECONDS)
    parser.add_argument("folder")
    arguments = parser.parse_args()
    folder = os.path.abspath(arguments.folder)
    if arguments.wine:
        runner = WineRunner(folder)
        try:
            median, _ = measure(runner, arguments.rounds, arguments.seconds)
        finally:
            runner.close()
        where = "under Wine"
    else:
        os.environ.setdefault("ZEMBRAC_GEOMETRY", os.path.join(folder, "..", "geometry.json"))
        from harness import Display

        with Display() as display:
            median, _ = measure(LinuxRunner(display, folder), arguments.rounds,
                                arguments.seconds)
        where = "on Linux"
    print(f"run CPU {where}, median of {arguments.rounds} rounds of {arguments.seconds:.0f} s: "
          f"{median:.2f} x the duty floor")


if __name__ == "__main__":
    main()
