#!/usr/bin/env bash
# Measures the Linux program's start-up paths against floors of their own,
# under a private Xvfb: the hand-off against xcb_floor.cpp, and for
# comparison xlib_floor.cpp (time and instruction count), the first painted
# frame against minimal_window.cpp, the peak memory of each, and the CPU the
# chooser uses while it sits idle. Not run by CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
tools=(hyperfine valgrind time python3 libx11-dev libxrandr-dev)
missing=()
for p in "${tools[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p"); done
if ((${#missing[@]})); then
    sudo=(); ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target launcher >/dev/null
out=$root/build/bench
mkdir -p "$out"
flags=(-O2 -Wall -Wextra -std=c++20)
g++ "${flags[@]}" "$root/bench/xcb_floor.cpp" -o "$out/xcb_floor" $(pkg-config --cflags --libs xcb xcb-randr)
g++ "${flags[@]}" "$root/bench/xlib_floor.cpp" -o "$out/xlib_floor" $(pkg-config --cflags --libs x11 xrandr)
g++ "${flags[@]}" "$root/bench/minimal_window.cpp" -o "$out/minimal_window" $(pkg-config --cflags --libs gtk+-3.0)
gcc -O2 -Wall -Wextra -shared -fPIC "$root/bench/first_frame.c" -o "$out/first_frame.so" \
    $(pkg-config --cflags --libs gdk-3.0) -ldl
launcher=$root/build/bin/launcher

work=$(mktemp -d)
xvfb_pid=
cleanup() { [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
until [[ -s $work/display ]]; do sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
until xdpyinfo >/dev/null 2>&1 || xdotool getmouselocation >/dev/null 2>&1; do sleep 0.1; done

# The main program: a program that ends at once, on a PATH of its own.
mkdir -p "$work/bin" "$work/handoff" "$work/chooser"
cp /bin/true "$work/bin/Lancement.exe"
export PATH="$work/bin:$PATH"
printf '\x01\x001\0\0\0\0\0\0\0' >"$work/handoff/LanceProgramme.tmp"

# Runs a command and the floors it is measured against in rounds of turning
# order, so that a machine that gets busier or quieter during the run weighs
# on all alike; prints each median over all rounds and the ratio of the
# first to each of the others. ROUNDS RUNS PREPARE COMMAND FLOOR...
interleaved() {
    local rounds=$1 runs=$2 prepare=$3 r
    shift 3
    local commands=("$@")
    rm -f "$work"/round-*.json
    for ((r = 0; r < rounds; r++)); do
        local order=("${commands[@]:r % $#}" "${commands[@]:0:r % $#}")
        hyperfine -N --warmup 3 --runs "$runs" --prepare "$prepare" --export-json "$work/round-$r.json" \
            "${order[@]}" >/dev/null 2>&1
    done
    python3 - "$work"/round-*.json -- "${commands[@]}" <<'PY'
import json, statistics, sys
split = sys.argv.index("--")
files, commands = sys.argv[1:split], sys.argv[split + 1:]
times = {c: [] for c in commands}
for f in files:
    for result in json.load(open(f))["results"]:
        times[result["command"]] += result["times"]
medians = [statistics.median(times[c]) for c in commands]
print(f"median of {len(times[commands[0]])} runs each: {medians[0] * 1000:.2f} ms", end="")
for c, m in zip(commands[1:], medians[1:]):
    print(f"; against {c.rsplit('/', 1)[-1]} {m * 1000:.2f} ms, ratio {medians[0] / m:.3f}", end="")
print()
PY
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
peak_kib() { sleep 0.25; /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
instructions() {
    sleep 0.25
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | sed -n 's/.*Collected : *//p'
}

# Xvfb answers a new connection right after another closed slowly (a tenth
# of a second or more): each run waits a quarter of a second first, outside
# the measurement.
echo "== hand-off (the launch marker holds \"1\"): launcher against the xcb floor (target <= 1.15) and the Xlib one"
cd "$work/handoff"
interleaved 4 50 "sleep 0.25" "$launcher" "$out/xcb_floor" "$out/xlib_floor"
hi=$(instructions "$launcher") xi=$(instructions "$out/xcb_floor") li=$(instructions "$out/xlib_floor")
echo "instructions: $hi; against xcb_floor $xi, ratio $(ratio "$hi" "$xi"); against xlib_floor $li, ratio $(ratio "$hi" "$li")"
echo "peak memory: $(peak_kib "$launcher") KiB; xcb_floor $(peak_kib "$out/xcb_floor") KiB;" \
    "xlib_floor $(peak_kib "$out/xlib_floor") KiB"

echo "== start to first painted frame: the chooser against a minimal GTK 3 window (target <= 1.2)"
cd "$work/chooser"
export LD_PRELOAD=$out/first_frame.so
interleaved 4 15 "bash -c 'rm -f $work/chooser/LanceProgramme.tmp; sleep 0.25'" "$launcher" "$out/minimal_window"
echo "peak memory to the first frame: $(peak_kib "$launcher") KiB against $(peak_kib "$out/minimal_window") KiB"
unset LD_PRELOAD

echo "== CPU while the chooser sits idle for 5 s"
rm -f LanceProgramme.tmp
"$launcher" &
pid=$!
until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.1; done
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 5
after=$(ticks)
kill "$pid"
echo "CPU time used: $(((after - before) * 1000 / $(getconf CLK_TCK))) ms in 5 s (target 0)"
