"""The whole start beside a bare window: the program and a bare Qt window of its size with
one label in each of its two Chinese faces, started as processes in turn, each timed from
exec to its window shown, and its memory once settled. Prints medians with their spread,
and with --parts the medians of where a start's time goes (bench/startparts.cpp); never
fails on a figure.

Usage:
    startup.py [--runs N] [--parts] BUILD_BIN_FOLDER
    startup.py --wine [--runs N] PORTABLE_PROGRAM_FOLDER   (zembrac_bare.exe copied in)
"""

import argparse
import collections
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The window's geometry, which the test harness reads, as the build writes it.
os.environ.setdefault("ZEMBRAC_GEOMETRY", os.path.join(sys.argv[-1], "..", "geometry.json"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import Display  # noqa: E402

import runcpu  # noqa: E402

SETTLE_SECONDS = 1.0


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def process_of(name):
    """The pid of the Wine process running the named Windows executable."""
    found = subprocess.run(["pgrep", "-f", name], capture_output=True, text=True).stdout
    return int(found.split()[0])


class LinuxStarter:
    def __init__(self, folder):
        self.folder = folder
        self.display = Display()
        self.display.__enter__()

    def close(self):
        self.display.__exit__(None, None, None)

    def start(self, name, title):
        """(ms from exec to the window shown, MiB resident once settled)"""
        started = time.monotonic()
        process = subprocess.Popen(
            [os.path.join(self.folder, name)],
            env=self.display.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            while not self.display.xdotool("search", "--onlyvisible", "--name", title):
                if time.monotonic() - started > 60:
                    raise RuntimeError(f"{name} showed no window")
            shown = (time.monotonic() - started) * 1000
            time.sleep(SETTLE_SECONDS)
            return shown, rss_mib(process.pid)
        finally:
            process.kill()
            process.wait()


class WineStarter(runcpu.WineRunner):
    """The programs of a portable folder under Wine, in runcpu's prefix and display."""

    def start(self, name, title):
        started = time.monotonic()
        process = self.prefix.start(os.path.join(self.folder, name + ".exe"))
        try:
            while not self.screen.xdotool("search", "--onlyvisible", "--name", title):
                if time.monotonic() - started > 60:
                    raise RuntimeError(f"{name} showed no window")
            shown = (time.monotonic() - started) * 1000
            time.sleep(SETTLE_SECONDS)
            return shown, rss_mib(process_of(name + ".exe"))
        finally:
            # Only the program ends: the prefix's wineserver stays, as it does on a
            # desktop where Wine already runs.
            subprocess.run(["pkill", "-f", name + ".exe"], capture_output=True)
            process.kill()
            process.wait()


def spread(values, unit):
    return (
        f"median {statistics.median(values):.1f} {unit} "
        f"(from {min(values):.1f} to {max(values):.1f})"
    )


def parts(folder, runs):
    """Medians of each part of a start, in ms."""
    times = collections.defaultdict(list)
    with Display() as display:
        for _ in range(runs):
            out = subprocess.run(
                [os.path.join(folder, "zembrac_startparts")],
                env=display.env(),
                capture_output=True,
                text=True,
                timeout=60,
            ).stdout
            for line in out.splitlines():
                name, ms = line.split()
                times[name].append(float(ms))
    return {name: statistics.median(values) for name, values in times.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--parts", action="store_true")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("folder")
    arguments = parser.parse_args()
    starter = (WineStarter if arguments.wine else LinuxStarter)(arguments.folder)
    where = "under Wine" if arguments.wine else "on Linux"
    results = {"zembrac": ([], []), "zembrac_bare": ([], [])}
    try:
        # One pair first, to warm the file cache; then in turn, so a slower stretch of
        # the machine weighs on both alike.
        for number in range(arguments.runs + 1):
            for name, title in (("zembrac", "^Zembrac 2.0$"), ("zembrac_bare", "^Bare window$")):
                shown, memory = starter.start(name, title)
                if number:
                    results[name][0].append(shown)
                    results[name][1].append(memory)
    finally:
        starter.close()
    (program_ms, program_mib), (bare_ms, bare_mib) = results["zembrac"], results["zembrac_bare"]
    print(f"whole start {where}, {arguments.runs} starts each, in turn:")
    print(f"  bare two-face window: {spread(bare_ms, 'ms')}, {spread(bare_mib, 'MiB')}")
    print(f"  the program:          {spread(program_ms, 'ms')}, {spread(program_mib, 'MiB')}")
    print(
        f"  ratio of medians: start-up "
        f"{statistics.median(program_ms) / statistics.median(bare_ms):.2f} x, memory "
        f"{statistics.median(program_mib) / statistics.median(bare_mib):.2f} x"
    )
    if arguments.parts:
        print(f"where a start's time goes (medians of {arguments.runs} starts, ms):")
        for name, ms in parts(arguments.folder, arguments.runs).items():
            print(f"  {name.replace('_', ' ')}: {ms:.1f}")


if __name__ == "__main__":
    main()
