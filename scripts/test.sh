#!/usr/bin/env bash
# Sets everything up, builds Zembrac with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then builds for Windows and runs the
# Windows tests under Wine, beside that cross-builds for arm64 and runs its tests under
# qemu, and checks that one more build of the commit gives the same packages. What CI runs.
#   test.sh            everything
#   test.sh --quick    the Linux suites and the fuzz runs only (a developer's inner loop)
#   test.sh ARGS...    the Linux suites only, ARGS given to CTest (-R tst_votecycle, ...)
# Qt for Windows is built once into a cache (see scripts/windows/build-qt.sh). When it is
# not cached yet, it builds in the background at the lowest priority from the start, so it
# takes whatever time the Linux tests leave unused; in the same way the arm64 stage runs
# beside the Windows build, and the reproducibility check's build beside the Windows
# tests, which mostly wait on Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
# shellcheck source=scripts/stages.sh
source scripts/stages.sh

# Background jobs, each in a process group of its own, so that a failure of the test
# command stops them whole.
declare -A background=()
stop_background() {
    local group
    for group in "${background[@]}"; do
        kill -- -"$group" 2>/dev/null || true
    done
}
trap stop_background EXIT
start_job() { # NAME LOG COMMAND...
    local name=$1 log=$2
    shift 2
    set -m
    nice -n 19 "$@" </dev/null >"$log" 2>&1 &
    background[$name]=$!
    set +m
}
finish_job() { # NAME LOG: waits for the job; shows its log's last lines if it failed
    local name=$1 log=$2 status=0
    wait "${background[$name]}" || status=$?
    unset "background[$name]"
    if ((status != 0)); then
        echo "$name failed:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}

everything=1
if [[ "${1:-}" == --quick ]]; then
    everything=0
    shift
fi
(($# == 0)) || everything=0

scripts/install-deps.sh test
if ((everything)); then
    # Before anything builds: installing the arm64 libraries upgrades their amd64 twins.
    scripts/install-deps.sh arm64
fi
stage_done "Packages are installed"

qt_log=build-windows/build-qt.log
if ((everything)); then
    mkdir -p build-windows
    start_job "Building Qt for Windows" "$qt_log" scripts/windows/build-qt.sh
fi

# The test builds go through ccache where it is installed: they are the ones a developer
# repeats. The packages are never built through it (check_reproducible.sh compiles afresh).
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The benchmark programs are built too, so a change that breaks one fails here; they are
# run by bench/run.sh, not by the tests.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DZEMBRAC_WERROR=ON -DZEMBRAC_STRICT=ON -DZEMBRAC_SANITIZE=ON -DZEMBRAC_BUILD_TESTS=ON \
    -DZEMBRAC_BUILD_BENCH=ON >/dev/null
cmake --build build-test
stage_done "Built the test build into build-test/"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-test --output-on-failure --timeout 600 "$@"
stage_done "Ran the Linux tests"
# A selection of tests runs nothing more.
(($# == 0)) || exit 0

# The fuzz targets, built with clang, each run for a short fixed number of runs.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" -DZEMBRAC_WERROR=ON -DZEMBRAC_SANITIZE=ON -DZEMBRAC_BUILD_FUZZERS=ON \
    -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_numbers fuzz_inputchecks fuzz_skinsheet fuzz_pngchunks
ctest --test-dir build-fuzz --output-on-failure --timeout 900
stage_done "Ran the fuzz targets"
((everything)) || exit 0

# The Debian package that the package test built by the README's recipe (built here by
# the same recipe when that test was skipped).
deb_dir=build-test/package-build
if ! compgen -G "$deb_dir/zembrac_*.deb" >/dev/null; then
    deb_dir=build-package
    cmake -S . -B "$deb_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
    cmake --build "$deb_dir" >/dev/null
    (cd "$deb_dir" && cpack -G DEB >/dev/null)
fi
amd64_deb=$(compgen -G "$deb_dir/zembrac_*.deb")

# The arm64 build, its tests under qemu and its package, held against the amd64 one.
mkdir -p build-arm64
arm64_log=build-arm64/stage.log
start_job "The arm64 stage" "$arm64_log" bash scripts/build-arm64.sh "$amd64_deb"

finish_job "Building Qt for Windows" "$qt_log"
grep '^==>' "$qt_log"
stage_done "Qt for Windows is ready"

bash scripts/build-windows.sh
stage_done "Built the Windows program and its packages"

finish_job "The arm64 stage" "$arm64_log"
grep -E '^==>|^the arm64 package' "$arm64_log"
stage_done "The arm64 stage is done"

# One more build of the commit in another folder must give the same bytes as this one's
# packages: the Windows and arm64 ones just built, and the amd64 Debian package.
reproducible_log=build-windows/reproducible.log
start_job "The reproducibility check" "$reproducible_log" \
    bash tests/package/check_reproducible.sh . "$deb_dir" "${TMPDIR:-/tmp}/zembrac-reproducible"

bash scripts/windows/test-windows.sh
stage_done "Ran the Windows tests"
finish_job "The reproducibility check" "$reproducible_log"
cat "$reproducible_log"
stage_done "Checked that the packages are reproducible"
echo "==> Every test passed in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
