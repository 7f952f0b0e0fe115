#!/usr/bin/env bash
# Measures the Linux program's start-up paths against floors of their own,
# under a private Xvfb: the hand-off against floor.cpp (time and instruction
# count), the first painted frame against minimal_window.cpp, the peak memory
# of each, and the CPU the chooser uses while it sits idle. Not run by CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
tools=(hyperfine valgrind time)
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

median() { grep -o '"median": *[0-9.e-]*' "$1" | sed 's/.*: *//' | head -"$2" | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
ms() { awk -v a="$1" 'BEGIN { printf "%.2f ms", a * 1000 }'; }

echo "== hand-off (launch marker holds \"1\") against the floor"
cd "$work/handoff"
# Xvfb answers a new connection right after another slowly (about 0.1 s):
# each run waits a quarter of a second first, outside the measurement.
hyperfine -N --warmup 10 --runs 200 --prepare "sleep 0.25" --export-json "$work/handoff.json" \
    "$launcher" "$out/floor" >/dev/null
h=$(median "$work/handoff.json" 1) f=$(median "$work/handoff.json" 2)
echo "median: launcher $(ms "$h"), floor $(ms "$f"), ratio $(ratio "$h" "$f") (target <= 1.15)"
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | sed -n 's/.*Collected : *//p'
}
hi=$(instructions "$launcher") fi_=$(instructions "$out/floor")
echo "instructions: launcher $hi, floor $fi_, ratio $(ratio "$hi" "$fi_")"
sleep 0.25
hm=$(/usr/bin/time -f %M "$launcher" 2>&1 >/dev/null | tail -1)
sleep 0.25
fm=$(/usr/bin/time -f %M "$out/floor" 2>&1 >/dev/null | tail -1)
echo "peak memory: launcher ${hm} KiB, floor ${fm} KiB"

echo "== start to first painted frame (chooser) against a minimal GTK 3 window"
cd "$work/chooser"
rm -f LanceProgramme.tmp
LD_PRELOAD=$out/first_frame.so hyperfine -N --warmup 5 --runs 60 --export-json "$work/frame.json" \
    --prepare "bash -c 'rm -f $work/chooser/LanceProgramme.tmp; sleep 0.25'" "$launcher" "$out/minimal_window" >/dev/null
l=$(median "$work/frame.json" 1) m=$(median "$work/frame.json" 2)
echo "median: launcher $(ms "$l"), minimal window $(ms "$m"), ratio $(ratio "$l" "$m") (target <= 1.2)"
lm=$(LD_PRELOAD=$out/first_frame.so /usr/bin/time -f %M "$launcher" 2>&1 >/dev/null | tail -1)
sleep 0.25
mm=$(LD_PRELOAD=$out/first_frame.so /usr/bin/time -f %M "$out/minimal_window" 2>&1 >/dev/null | tail -1)
echo "peak memory to the first frame: launcher ${lm} KiB, minimal window ${mm} KiB"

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
