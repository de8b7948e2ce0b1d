"""The whole start, as a user sees it: the program, a plain Qt build of its window with the
same skin (the duty floor at load, `zembrac_dutyfloor --at-load`) and a bare Qt window of
its size with one label in each of its two Chinese faces, started as processes in turn,
each timed from exec to its first complete frame (the last change to the screen, seen
through X Damage, before it stays still for half a second), with its memory 0.6 s after
that frame. Prints medians with their spread and the program's ratios to the plain build,
and with --parts the medians of where a start's time goes (bench/startparts.cpp); never
fails on a figure.

Usage:
    startup.py [--runs N] [--parts] BUILD_BIN_FOLDER
    startup.py --wine [--runs N] PORTABLE_PROGRAM_FOLDER
        (zembrac_bare.exe and zembrac_dutyfloor.exe copied in)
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
from framewatch import DamageWatch  # noqa: E402

# The screen stays still this long once a frame is complete.
QUIET_SECONDS = 0.5
MEMORY_AFTER_SECONDS = 0.6
# What is started, in turn: (label, program, arguments).
STARTS = (
    ("bare two-face window", "zembrac_bare", ()),
    ("plain Qt build, same skin", "zembrac_dutyfloor", ("--at-load",)),
    ("the program", "zembrac", ()),
)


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


def first_frame(watch, started):
    """(ms from exec to the first complete frame, the monotonic time of that frame)"""
    complete = watch.last_change(QUIET_SECONDS, 60)
    return (complete - started) * 1000, complete


def memory_after(frame, pid_of):
    time.sleep(max(0.0, frame + MEMORY_AFTER_SECONDS - time.monotonic()))
    return rss_mib(pid_of())


class LinuxStarter:
    def __init__(self, folder):
        self.folder = folder
        self.display = Display()
        self.display.__enter__()
        self.watch = DamageWatch(self.display.name)

    def close(self):
        self.watch.close()
        self.display.__exit__(None, None, None)

    def start(self, name, arguments):
        """(ms from exec to the first complete frame, MiB resident 0.6 s after it)"""
        self.watch.forget()
        started = time.monotonic()
        process = subprocess.Popen(
            [os.path.join(self.folder, name), *arguments],
            env=self.display.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            shown, frame = first_frame(self.watch, started)
            return shown, memory_after(frame, lambda: process.pid)
        finally:
            process.kill()
            process.wait()


class WineStarter(runcpu.WineRunner):
    """The programs of a portable folder under Wine, in runcpu's prefix and display."""

    def __init__(self, folder):
        super().__init__(folder)
        self.watch = DamageWatch(self.screen.name)

    def close(self):
        self.watch.close()
        super().close()

    def start(self, name, arguments):
        self.watch.forget()
        started = time.monotonic()
        process = self.prefix.start(os.path.join(self.folder, name + ".exe"), *arguments)
        try:
            shown, frame = first_frame(self.watch, started)
            return shown, memory_after(frame, lambda: process_of(name + ".exe"))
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
    results = {label: ([], []) for label, _, _ in STARTS}
    try:
        # One round first, to warm the file cache; then in turn, so a slower stretch of
        # the machine weighs on each alike.
        for number in range(arguments.runs + 1):
            for label, name, program_arguments in STARTS:
                shown, memory = starter.start(name, program_arguments)
                if number:
                    results[label][0].append(shown)
                    results[label][1].append(memory)
    finally:
        starter.close()
    print(f"whole start {where}, to the first complete frame, {arguments.runs} starts each:")
    for label, (ms, mib) in results.items():
        print(f"  {label + ':':27} {spread(ms, 'ms')}, {spread(mib, 'MiB')}")
    program_ms, program_mib = results["the program"]
    for label in ("plain Qt build, same skin", "bare two-face window"):
        peer_ms, peer_mib = results[label]
        print(
            f"  the program to the {label}: first frame "
            f"{statistics.median(program_ms) / statistics.median(peer_ms):.2f} x, memory "
            f"{statistics.median(program_mib) / statistics.median(peer_mib):.2f} x"
        )
    if arguments.parts:
        print(f"where a start's time goes (medians of {arguments.runs} starts, ms):")
        for name, ms in parts(arguments.folder, arguments.runs).items():
            print(f"  {name.replace('_', ' ')}: {ms:.1f}")


if __name__ == "__main__":
    main()
