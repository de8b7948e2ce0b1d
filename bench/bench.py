"""Zembrac's benchmarks: start-up, CPU, memory and timing of the real program on a
virtual X display, each beside what it is compared with. Prints a table; never fails on a
figure.  Usage: bench.py BUILD_BIN_FOLDER"""

import contextlib
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Display, Program  # noqa: E402

BIN = sys.argv[1]
STARTS = 10
RUN_SECONDS = 30
SETTLED_SECONDS = 60
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_rss_mib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def start_up_ms(display, executable, title):
    """Process start to the window first shown (mapped), polled every few milliseconds."""
    started = time.monotonic()
    process = subprocess.Popen([executable], env=display.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while not display.xdotool("search", "--onlyvisible", "--name", title):
            if time.monotonic() - started > 60:
                raise RuntimeError(f"{executable} showed no window")
        return (time.monotonic() - started) * 1000
    finally:
        process.kill()
        process.wait()


@contextlib.contextmanager
def shown(display, name, title):
    """A comparison program started on the display, once its window is shown."""
    process = subprocess.Popen([f"{BIN}/{name}"], env=display.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not display.xdotool("search", "--onlyvisible", "--name", title):
            time.sleep(0.01)
        yield process
    finally:
        process.kill()
        process.wait()


def bare_window_memory(display):
    with shown(display, "zembrac_bare", "^Bare window$") as process:
        time.sleep(1)
        return peak_rss_mib(process.pid)


def run_costs(display, executable, settled_seconds=None):
    """CPU share of one core over a run of RUN_SECONDS with the interval at 2 s; peak
    memory at load, after the first cycle and after the run. With settled_seconds, the run
    goes on that long and the peak is read once more: by 30 s every status message, digit
    and picture has been shown once, so growth after that would be a leak."""
    program = Program(display, executable, accessible=False)
    try:
        time.sleep(1)
        memory = [peak_rss_mib(program.process.pid)]
        program.fill_valid_inputs("2")
        program.click("Command1")
        time.sleep(0.5)
        cpu_before, wall_before = cpu_seconds(program.process.pid), time.monotonic()
        time.sleep(5.5)
        memory.append(peak_rss_mib(program.process.pid))
        time.sleep(RUN_SECONDS - 5.5)
        cpu = cpu_seconds(program.process.pid) - cpu_before
        share = cpu / (time.monotonic() - wall_before)
        memory.append(peak_rss_mib(program.process.pid))
        if settled_seconds:
            time.sleep(settled_seconds - RUN_SECONDS)
            memory.append(peak_rss_mib(program.process.pid))
        return share, memory
    finally:
        program.kill()


def bar_floor_share(display):
    """CPU share of one core of the bare skinned bar at the program's duty, over the same
    stretch as the program's run."""
    with shown(display, "zembrac_barebar", "^Bare bar$") as process:
        time.sleep(1.5)
        cpu_before, wall_before = cpu_seconds(process.pid), time.monotonic()
        time.sleep(RUN_SECONDS)
        return (cpu_seconds(process.pid) - cpu_before) / (time.monotonic() - wall_before)


def timing(display, interval, cycles):
    output = subprocess.run([f"{BIN}/zembrac_timing", interval, str(cycles)],
                            env=display.env(), capture_output=True, text=True, timeout=300)
    series = {}
    for line in output.stdout.splitlines():
        name, *values = line.split()
        series[name] = [float(v) for v in values]
    return series


def main():
    rows = []

    def row(what, figure, target):
        rows.append((what, figure, target))
        print(f"  {what}: {figure}", file=sys.stderr, flush=True)

    with Display() as display:
        program = [start_up_ms(display, f"{BIN}/zembrac", "^Zembrac 2.0$") for _ in range(STARTS)]
        bare = [start_up_ms(display, f"{BIN}/zembrac_bare", "^Bare window$")
                for _ in range(STARTS)]
        p, b = statistics.median(program), statistics.median(bare)
        row("start-up, median of 10 (ms)", f"{p:.0f} vs bare window {b:.0f}: {p / b:.2f} x",
            "within 1.1 x")

        share, (at_load, first_cycle, after, settled) = run_costs(
            display, f"{BIN}/zembrac", settled_seconds=SETTLED_SECONDS)
        spin_share, _ = run_costs(display, f"{BIN}/zembrac_spinning")
        bar_share = bar_floor_share(display)
        row("CPU during a run, t4 = 2 (share of one core)",
            f"{share * 100:.2f} % vs bare skinned bar {bar_share * 100:.2f} %: "
            f"{share / max(bar_share, 1e-9):.2f} x; spinning wait {spin_share * 100:.1f} %",
            "within 1.2 x the bar")

        bare_memory = bare_window_memory(display)
        row("peak memory at load (MiB)",
            f"{at_load:.1f} vs bare window {bare_memory:.1f}: {at_load / bare_memory:.2f} x",
            "within 1.15 x")
        row(f"peak memory after the first cycle, {RUN_SECONDS} s and {SETTLED_SECONDS} s (MiB)",
            f"{first_cycle:.1f}, {after:.1f}, {settled:.1f} (growth from {RUN_SECONDS} to "
            f"{SETTLED_SECONDS} s {settled - after:+.1f})",
            "no growth")

        series = timing(display, "2", 5)
        bars = series.get("bar_ms", [])
        waits = series.get("wait_error_ms", [])
        periods = series.get("cycle_period_ms", [])
        if bars:
            worst = max(abs(b - 990) / 990 for b in bars)
            row("bar from 1 to 100 (ms)", f"{' '.join(f'{b:.1f}' for b in bars)} "
                f"(worst {worst * 100:.2f} % off 990)", "within 3 % of 990")
        if waits:
            row("each wait against t4 = 2 s (ms late)",
                f"{' '.join(f'{w:+.1f}' for w in waits)}", "within 10 ms")
        if periods:
            row("cycle period against 5000 ms",
                f"{' '.join(f'{p:.1f}' for p in periods)}", "about 2 x t4 + 1 s")

    width = max(len(r[0]) for r in rows)
    print()
    print(f"{'measure'.ljust(width)} | figure | target")
    print(f"{'-' * width}-|--------|-------")
    for what, figure, target in rows:
        print(f"{what.ljust(width)} | {figure} | {target}")


if __name__ == "__main__":
    main()
