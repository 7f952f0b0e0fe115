#!/usr/bin/env bash
# Sets up the 32-bit half of Wine that runs the 32-bit Windows program here,
# and prints the folder that holds it.
#
# This machine's kernel starts no 32-bit program, so the 32-bit half runs
# under qemu's i386 user-mode emulator, in Wine's old-style WoW64: the
# system's 64-bit Wine runs natively (wine64, wineserver, explorer), and the
# 32-bit processes are Debian's wine32 and libwine of exactly the installed
# Wine version, with the i386 libraries they load, downloaded with apt and
# unpacked (never installed) into a private folder:
#
#   FOLDER/root                  the i386 system root qemu runs in (-L)
#   FOLDER/root/usr/lib/wine/    wine64: a copy of the system's 64-bit loader,
#                                which looks for its 32-bit twin beside it;
#                                wine: the twin, which starts the i386 loader
#                                (wine-i386) under qemu-i386 when Wine starts a
#                                32-bit process, and is wine64 otherwise
#   FOLDER/ready                 written last, once all of the above is there
#
# Nothing 32-bit goes into the system: no foreign architecture is added to
# dpkg, and apt runs on lists and a cache of the folder's own. The one system
# change is qemu-user 10 (bookworm-backports on Debian 12, through a source
# file of this project's): qemu 7.2 ignores MAP_FIXED_NOREPLACE, and each
# 32-bit Wine process then spends over a minute reserving memory.
#
# Idempotent: a folder made for the installed Wine version is reused as it
# is; one made for another version is removed. Two runs at once wait for
# each other (flock). The folder is kept in $LAUNCHER_WINE32_HOME, by default
# ~/.cache/launcher-wine32. usage: set-up-wine32.sh [--check]
#   --check  sets nothing up: prints the folder when it is ready, else fails
set -euo pipefail

base=${LAUNCHER_WINE32_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/launcher-wine32}
say() { echo "set-up-wine32: $*" >&2; }
die() { say "$*"; exit 1; }

wine_version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null) ||
    die "the system's 64-bit Wine (package wine64) is not installed"
[[ -x /usr/lib/wine/wine64 ]] || die "/usr/lib/wine/wine64, the system's 64-bit Wine loader, is missing"
folder=$base/wine-${wine_version//[^A-Za-z0-9.+-]/_}
root=$folder/root

qemu_major() {
    local v
    v=$(qemu-i386 --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\..*/\1/p')
    echo "${v:-0}"
}
is_ready() { [[ -f $folder/ready && $(<"$folder/ready") == "$wine_version" ]] && (($(qemu_major) >= 10)); }

if [[ ${1:-} == --check ]]; then
    is_ready || die "not set up for Wine $wine_version (run scripts/set-up-wine32.sh)"
    echo "$folder"
    exit 0
fi

mkdir -p "$base"
exec 9>"$base/lock"
flock 9
if is_ready; then
    echo "$folder"
    exit 0
fi

sudo=()
((EUID == 0)) || sudo=(sudo)

# qemu-user 10 or later, from the release's backports when the release
# itself has an older one.
if (($(qemu_major) < 10)); then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n $codename ]] || die "cannot tell this system's release, for qemu-user from its backports"
    candidate_major() { apt-cache policy qemu-user | sed -n 's/^ *Candidate: \(1:\)\?\([0-9]*\)\..*/\2/p'; }
    "${sudo[@]}" apt-get update -qq || die "apt-get update failed"
    target=()
    if (($(candidate_major || echo 0) < 10)); then
        # The backports of the mirror the system already uses for its release.
        mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
            awk -v r="$codename" '$2 == r && $3 == "main" { print $1; exit }')
        [[ -n $mirror ]] || die "no package source for $codename main, to take its backports from"
        keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\n%s' "$mirror" "$codename" \
            "$([[ -f $keyring ]] && echo "Signed-By: $keyring")" |
            "${sudo[@]}" tee /etc/apt/sources.list.d/launcher-backports.sources >/dev/null
        "${sudo[@]}" apt-get update -qq || die "apt-get update failed with $codename-backports added"
        target=(-t "$codename-backports")
    fi
    say "installing qemu-user ${target[1]:+from ${target[1]}}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${target[@]}" qemu-user >"$base/qemu-install.log" 2>&1 ||
        die "cannot install qemu-user ${target[1]:+from ${target[1]}}: $(grep -E '^(E|W):' "$base/qemu-install.log" | head -5)"
    (($(qemu_major) >= 10)) || die "qemu-i386 is $(qemu-i386 --version | head -1), not 10 or later"
fi

# A folder of another Wine version, or an unfinished one, goes.
find "$base" -mindepth 1 -maxdepth 1 -name 'wine-*' ! -path "$folder" -exec rm -rf {} +
rm -rf "$folder"
mkdir -p "$folder/apt/lists/partial" "$folder/apt/parts" "$folder/debs" "$root"
: >"$folder/apt/status"

# apt on lists of its own, with i386 as its only architecture, and the same
# mirrors as the system's apt.
apt_config=(-o Dir::Etc::SourceList="$folder/apt/sources.list" -o Dir::Etc::SourceParts="$folder/apt/parts"
    -o Dir::State::Lists="$folder/apt/lists" -o Dir::State::status="$folder/apt/status"
    -o Dir::Cache="$folder/apt/cache" -o APT::Architecture=i386 -o APT::Architectures::=i386
    -o Acquire::Languages=none -o Debug::NoLocking=true)
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' | sort -u |
    awk '$3 == "main" && $2 !~ /-backports$/ { print "deb [arch=i386] " $1 " " $2 " main" }' >"$folder/apt/sources.list"
[[ -s $folder/apt/sources.list ]] || die "the system's apt has no source with a main component"
say "reading the i386 package lists"
apt-get "${apt_config[@]}" -qq update >"$folder/apt/update.log" 2>&1 ||
    die "cannot read the i386 package lists: $(tail -3 "$folder/apt/update.log")"

# The loader, the X11 driver and the fonts load these, beside libc.
libraries=(libc6 libx11-6 libxext6 libxrender1 libxrandr2 libxcursor1 libxfixes3 libxi6 libxinerama1
    libxcomposite1 libxxf86vm1 libfreetype6 libfontconfig1 libgnutls30)
closure=$(apt-get "${apt_config[@]}" -s install --no-install-recommends "${libraries[@]}" 2>&1) ||
    die "cannot resolve the i386 libraries: $(tail -3 <<<"$closure")"
mapfile -t packages < <(sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' <<<"$closure")
packages+=("wine32=$wine_version" "libwine=$wine_version")
say "downloading ${#packages[@]} i386 packages"
(cd "$folder/debs" && apt-get "${apt_config[@]}" -qq download "${packages[@]}") >"$folder/download.log" 2>&1 ||
    die "cannot download the i386 packages of Wine $wine_version: $(grep -E '^(E|W):' "$folder/download.log" | head -5)"

for deb in "$folder"/debs/*.deb; do dpkg-deb -x "$deb" "$root"; done

# The sysroot's own library cache, or the i386 loader mixes in the host's.
printf '/lib/i386-linux-gnu\n/usr/lib/i386-linux-gnu\n' >"$root/etc/ld.so.conf"
ldconfig -r "$root"

wine_dir=$root/usr/lib/wine
dlls=$root/usr/lib/i386-linux-gnu/wine/i386-windows
[[ -x $wine_dir/wine && -f $root/usr/share/wine/wine.inf && -d $dlls ]] ||
    die "wine32 and libwine $wine_version did not unpack as expected"

# zlib1.dll marked as a builtin of Wine's, as libwine's install script does.
zlib=/usr/i686-w64-mingw32/lib/zlib1.dll
[[ -f $zlib ]] || die "$zlib (package libz-mingw-w64) is missing"
{ head -c 64 "$zlib"; printf 'Wine builtin DLL'; head -c 16 /dev/zero; tail -c +97 "$zlib"; } >"$dlls/zlib1.dll"

# The loaders. qemu keeps the argv[0] it is given, and Wine takes its loader's
# name from it: the i386 loader is wine-i386 on disk and "wine" to itself.
mv "$wine_dir/wine" "$wine_dir/wine-i386"
cp /usr/lib/wine/wine64 "$wine_dir/wine64"
# The copy finds the system's 64-bit Wine where the system's loader does,
# relative to itself.
mkdir -p "$root/usr/lib/x86_64-linux-gnu"
ln -sfn /usr/lib/x86_64-linux-gnu/wine "$root/usr/lib/x86_64-linux-gnu/wine"
ln -sf /usr/lib/wine/wineserver64 "$wine_dir/wineserver"
qemu=$(command -v qemu-i386)
cat >"$wine_dir/wine" <<EOF
#!/bin/sh
# Wine's 32-bit loader: the i386 one under qemu when Wine starts a 32-bit
# process (its server's socket is then given), the 64-bit one otherwise.
if [ -n "\$WINESERVERSOCKET" ]; then
    exec "$qemu" -L "$root" -0 "$wine_dir/wine" "$wine_dir/wine-i386" "\$@"
fi
exec "$wine_dir/wine64" "\$@"
EOF
chmod +x "$wine_dir/wine"

rm -rf "$folder/apt" "$folder/debs"
echo "$wine_version" >"$folder/ready"
say "ready in $folder ($(du -sh "$folder" | cut -f1))"
echo "$folder"
