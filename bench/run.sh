#!/usr/bin/env bash
# Measures the Linux program's start-up paths against floors of their own,
# under a private Xvfb: the hand-off against floor.cpp (time and instruction
# count), the first painted frame against minimal_window.cpp, the peak memory
# of each, and the CPU the chooser uses while it sits idle. Not run by CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
tools=(hyperfine valgrind time python3)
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
g++ "${flags[@]}" "$root/bench/floor.cpp" -o "$out/floor" $(pkg-config --cflags --libs x11 xrandr)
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

# Runs two commands in rounds of alternating order, so that a machine that
# gets busier or quieter during the run weighs on both alike; prints both
# medians over all rounds and their ratio. ROUNDS RUNS PREPARE A B
interleaved() {
    local rounds=$1 runs=$2 prepare=$3 a=$4 b=$5 r
    rm -f "$work"/round-*.json
    for ((r = 0; r < rounds; r++)); do
        local first=$a second=$b
        ((r % 2)) && first=$b second=$a
        hyperfine -N --warmup 3 --runs "$runs" --prepare "$prepare" --export-json "$work/round-$r.json" \
            "$first" "$second" >/dev/null 2>&1
    done
    python3 - "$a" "$b" "$work"/round-*.json <<'PY'
import json, statistics, sys
a, b, files = sys.argv[1], sys.argv[2], sys.argv[3:]
times = {a: [], b: []}
for f in files:
    for result in json.load(open(f))["results"]:
        times[result["command"]] += result["times"]
ma, mb = statistics.median(times[a]), statistics.median(times[b])
print(f"median of {len(times[a])} runs each: {ma * 1000:.2f} ms against {mb * 1000:.2f} ms, ratio {ma / mb:.3f}")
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
echo "== hand-off (the launch marker holds \"1\"): launcher against the floor (target <= 1.15)"
cd "$work/handoff"
interleaved 4 50 "sleep 0.25" "$launcher" "$out/floor"
hi=$(instructions "$launcher") fi_=$(instructions "$out/floor")
echo "instructions: $hi against $fi_, ratio $(ratio "$hi" "$fi_")"
echo "peak memory: $(peak_kib "$launcher") KiB against $(peak_kib "$out/floor") KiB"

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
