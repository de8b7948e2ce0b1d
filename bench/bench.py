"""Zembrac's benchmarks: start-up, CPU, memory and timing of the real program on a
virtual X display, each beside what it is compared with. Prints a table; never fails on a
figure.  Usage: bench.py BUILD_BIN_FOLDER"""

import contextlib
import os
import statistics
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
# The window's geometry, as the build writes it from the control table.
os.environ.setdefault("ZEMBRAC_GEOMETRY", os.path.join(BIN, "..", "geometry.json"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Display, Program  # noqa: E402

import runcpu  # noqa: E402

STARTS = 10
RUN_SECONDS = 30
SETTLED_SECONDS = 60
CAPTION_ENV = {}


def _tasks(pid):
    return [f"/proc/{pid}/task/{task}" for task in os.listdir(f"/proc/{pid}/task")]


def wake_ups(pid):
    """Times any of the process's threads went to sleep and was woken again."""
    total = 0
    for task in _tasks(pid):
        with open(f"{task}/status") as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches"):
                    total += int(line.split()[1])
    return total


def sample(pid, seconds, step=0.1):
    """CPU and wake-ups every step over the given seconds: [(time, cpu, wake-ups)]."""
    samples = [(time.monotonic(), runcpu.cpu_seconds(pid), wake_ups(pid))]
    end = samples[0][0] + seconds
    while time.monotonic() < end:
        time.sleep(step)
        samples.append((time.monotonic(), runcpu.cpu_seconds(pid), wake_ups(pid)))
    return samples


def shares(samples):
    """CPU share of one core over the whole stretch; and, between bar runs (steps with
    fewer wake-ups than a running bar's ten per 100 ms), the CPU share and wake-ups per
    second."""
    (t0, c0, _), (t1, c1, _) = samples[0], samples[-1]
    idle_time = idle_cpu = idle_wakes = 0.0
    for (ta, ca, wa), (tb, cb, wb) in zip(samples, samples[1:]):
        if wb - wa < 4:
            idle_time += tb - ta
            idle_cpu += cb - ca
            idle_wakes += wb - wa
    idle_time = max(idle_time, 1e-9)
    return (c1 - c0) / (t1 - t0), idle_cpu / idle_time, idle_wakes / idle_time


def peak_rss_mib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def start_up_ms(display, executable, title):
    """Process start to the window first shown (mapped), polled every few milliseconds."""
    started = time.monotonic()
    process = subprocess.Popen(
        [executable], env=display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
    )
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
    process = subprocess.Popen(
        [f"{BIN}/{name}"], env=display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
    )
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
    """CPU over a run of RUN_SECONDS with the interval at 2 s (see shares); peak memory at
    load, after the first cycle and after the run. With settled_seconds, the run goes on
    that long and the peak is read once more: by 30 s every status message, digit and
    picture has been shown once, so growth after that would be a leak."""
    program = Program(display, executable, accessible=False)
    try:
        time.sleep(1)
        memory = [peak_rss_mib(program.process.pid)]
        program.fill_valid_inputs("2")
        program.click("Command1")
        time.sleep(0.5)
        first = sample(program.process.pid, 5.5)
        memory.append(peak_rss_mib(program.process.pid))
        rest = sample(program.process.pid, RUN_SECONDS - 5.5)
        memory.append(peak_rss_mib(program.process.pid))
        if settled_seconds:
            time.sleep(settled_seconds - RUN_SECONDS)
            memory.append(peak_rss_mib(program.process.pid))
        return shares(first + rest[1:]), memory
    finally:
        program.kill()


def run_cpu_ratio():
    """bench/runcpu.py on a display of its own, in a private D-Bus session so that the
    accessibility bridge is on for both programs; its rounds go to standard error."""
    with tempfile.TemporaryDirectory() as runtime:
        result = subprocess.run(
            ["dbus-run-session", "--", sys.executable, runcpu.__file__, BIN],
            env={**os.environ, "XDG_RUNTIME_DIR": runtime},
            capture_output=True,
            text=True,
            timeout=1800,
        )
    rounds = [line for line in result.stdout.splitlines() if line.startswith("round")]
    for line in rounds:
        print(f"  {line}", file=sys.stderr, flush=True)
    ratios = [line.rsplit(": ", 1)[1] for line in rounds]
    summary = result.stdout.strip().splitlines()[-1:] or ["no figure"]
    return f"{summary[0].rsplit(': ', 1)[-1]} ({', '.join(ratios)})"


def caption_costs():
    """The clock caption's cost per change (zembrac_caption), microseconds."""
    return (
        subprocess.run(
            [f"{BIN}/zembrac_caption"], env=CAPTION_ENV, capture_output=True, text=True, timeout=120
        )
        .stdout.strip()
        .splitlines()
    )


def timing(display, interval, cycles):
    output = subprocess.run(
        [f"{BIN}/zembrac_timing", interval, str(cycles)],
        env=display.env(),
        capture_output=True,
        text=True,
        timeout=300,
    )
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
        # Interleaved, so a slower stretch of the machine weighs on both alike; the first
        # pair only warms the file cache.
        program, bare = [], []
        for _ in range(STARTS + 1):
            program.append(start_up_ms(display, f"{BIN}/zembrac", "^Zembrac 2.0$"))
            bare.append(start_up_ms(display, f"{BIN}/zembrac_bare", "^Bare window$"))
        program, bare = program[1:], bare[1:]
        p, b = statistics.median(program), statistics.median(bare)
        row(
            "start-up, median of 10 (ms)",
            f"{p:.0f} vs bare window {b:.0f}: {p / b:.2f} x",
            "within 1.1 x",
        )

        row(
            f"CPU during a run, t4 = 2, beside the duty floor, accessibility bridge on "
            f"(median of {runcpu.DEFAULT_ROUNDS} rounds of {runcpu.DEFAULT_SECONDS} s side by "
            f"side)",
            run_cpu_ratio(),
            "within 1.1 x",
        )
        (share, idle, wakes), (at_load, first_cycle, after, settled) = run_costs(
            display, f"{BIN}/zembrac", settled_seconds=SETTLED_SECONDS
        )
        (spin_share, _, _), _ = run_costs(display, f"{BIN}/zembrac_spinning")
        row(
            "CPU during a run alone, and with a spinning wait (share of one core)",
            f"{share * 100:.3f} %; spinning wait {spin_share * 100:.1f} %",
            "",
        )
        row(
            "between bar runs: CPU, wake-ups per second",
            f"{idle * 100:.3f} %, {wakes:.1f}/s",
            "the clock's 1/s and the waits' 0.5/s",
        )
        CAPTION_ENV.update(display.env())
        for line in caption_costs():
            what, _, median, _, mean = line.split()
            row(
                f"clock {what}, per change (us)",
                f"median {median}, mean {mean}",
                "as cheap as a label change",
            )

        bare_memory = bare_window_memory(display)
        row(
            "peak memory at load (MiB)",
            f"{at_load:.1f} vs bare window {bare_memory:.1f}: {at_load / bare_memory:.2f} x",
            "within 1.15 x",
        )
        row(
            f"peak memory after the first cycle, {RUN_SECONDS} s and {SETTLED_SECONDS} s (MiB)",
            f"{first_cycle:.1f}, {after:.1f}, {settled:.1f} (growth from {RUN_SECONDS} to "
            f"{SETTLED_SECONDS} s {settled - after:+.1f})",
            "no growth",
        )

        series = timing(display, "2", 5)
        bars = series.get("bar_ms", [])
        waits = series.get("wait_error_ms", [])
        periods = series.get("cycle_period_ms", [])
        if bars:
            worst = max(abs(b - 990) / 990 for b in bars)
            row(
                "bar from 1 to 100 (ms)",
                f"{' '.join(f'{b:.1f}' for b in bars)} " f"(worst {worst * 100:.2f} % off 990)",
                "within 3 % of 990",
            )
        if waits:
            row(
                "each wait against t4 = 2 s (ms late)",
                f"{' '.join(f'{w:+.1f}' for w in waits)}",
                "within 10 ms",
            )
        if periods:
            row(
                "cycle period against 5000 ms",
                f"{' '.join(f'{p:.1f}' for p in periods)}",
                "about 2 x t4 + 1 s",
            )

    width = max(len(r[0]) for r in rows)
    print()
    print(f"{'measure'.ljust(width)} | figure | target")
    print(f"{'-' * width}-|--------|-------")
    for what, figure, target in rows:
        print(f"{what.ljust(width)} | {figure} | {target}")


if __name__ == "__main__":
    main()
