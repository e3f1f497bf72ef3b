#!/usr/bin/env bash
# Runs the Linux release archives where their READMEs say they run: on a minimal Debian 11 root
# (bullseye, glibc 2.31), as a person who downloads them does. Each archive is unpacked there, only
# the packages its README's apt-get line names are installed (of the archive's architecture), and
# then, in the root:
# - the tool renders (raw, WAV and FLAC, every source and pin format), shows its properties and
#   plots, each file equal to what the x86-64 build's tool writes here (raw and WAV to the byte, FLAC
#   by its decoded samples: the encoder writes its own version into the file), the property sheet
#   to the character;
# - with Debian 11's LV2 hosts installed after that, and the bundle copied into ~/.lv2 as its README
#   says: lv2info finds urn:quorvanel:generator with its four presets, and lv2file renders a square
#   equal to the x86-64 build's tool's.
# x86-64 archives run in the root through chroot; aarch64 and armhf ones run there under qemu-user
# on the root's libraries (qemu-aarch64 -L ROOT, qemu-arm -L ROOT), and every shared object the
# loader maps must then be the root's, not one qemu found on this machine instead.
#   scripts/check-archives-on-debian11.sh BUILD...
# Each BUILD holds the archives that `cpack --preset linux-ARCH` made in BUILD/package/. The
# reference files come from QUORVANEL_REFERENCE_BUILD's tool (default build/native, an x86-64
# build of this machine). Runs as root. Every archive is tried; the check fails at the end, naming
# each failing archive and the step it failed at.
# Cached in /var/cache/quorvanel-debian11 for a week: the base root (debootstrap's minbase) and
# apt's package lists; the packages downloaded are kept there too. What the READMEs name is
# installed afresh on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-roots.sh

fail() {
  echo "check-archives-on-debian11: $*" >&2
  exit 1
}
[ $# -gt 0 ] || fail "usage: scripts/check-archives-on-debian11.sh BUILD..."
[ "$(id -u)" -eq 0 ] || fail "run it as root: it makes a Debian root and mounts into it"

version=$(scripts/release-version.sh)
reference=$(realpath "${QUORVANEL_REFERENCE_BUILD:-build/native}")
reference_tool=$reference/bin/quorvanel
[ -x "$reference_tool" ] || fail "$reference_tool: missing (build the native preset first)"

# The archives: ARCH of each build from its zip's name, as check-linux-packages.sh reads it.
declare -A tarball_of=() zip_of=()
archs=()
for build in "$@"; do
  shopt -s nullglob
  zips=("$build"/package/quorvanel-lv2-"$version"-linux-*.zip)
  shopt -u nullglob
  [ ${#zips[@]} -eq 1 ] ||
    fail "$build/package: expected one quorvanel-lv2-$version-linux-ARCH.zip, found ${#zips[@]}"
  arch=${zips[0]##*-linux-}
  arch=${arch%.zip}
  case $arch in x86_64 | aarch64 | armhf) ;; *) fail "${zips[0]}: unknown processor $arch" ;; esac
  [ -z "${zip_of[$arch]:-}" ] || fail "two builds of $arch archives: ${zip_of[$arch]%/package/*}, $build"
  tarball=$build/package/quorvanel-$version-linux-$arch.tar.gz
  [ -f "$tarball" ] || fail "$tarball: missing"
  zip_of[$arch]=$(realpath "${zips[0]}")
  tarball_of[$arch]=$(realpath "$tarball")
  archs+=("$arch")
done

# Debian's name of each architecture, and how this machine runs its programs: the armhf core is
# qemu's Cortex-R5F (VFPv3-D16, no Advanced SIMD), Debian's armhf baseline, as in the armhf preset.
declare -A debian_arch=([x86_64]=amd64 [aarch64]=arm64 [armhf]=armhf)
declare -A emulator=([x86_64]="" [aarch64]="qemu-aarch64" [armhf]="qemu-arm -cpu cortex-r5f")
declare -A loader=([x86_64]=/lib64/ld-linux-x86-64.so.2 [aarch64]=/lib/ld-linux-aarch64.so.1
                   [armhf]=/lib/ld-linux-armhf.so.3)
[ "$(dpkg --print-architecture)" = amd64 ] || fail "runs on an x86-64 Debian machine"

scripts/install-deps.sh debian11

suite=bullseye
cache_dir=/var/cache/quorvanel-debian11
base_tarball=$cache_dir/$suite-minbase-amd64.tar.gz
apt_lists=$cache_dir/apt-lists
apt_archives=$cache_dir/apt-archives

# The mirror apt uses here.
mirror=$(apt_mirror '^[a-z]+$' http://deb.debian.org/debian)

root=$(mktemp -d /var/tmp/quorvanel-debian11.XXXXXX)
chmod 755 "$root"
work=$(mktemp -d)

# The root is unmounted and removed whatever happens; a mount that will not go leaves it in place.
remove_root() {
  local status=$?
  trap '' INT TERM
  rm -rf --one-file-system "$work"
  remove_root_safely "$root" check-archives-on-debian11 || exit 1
  exit "$status"
}
trap remove_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# One run at a time uses the cache (apt locks its lists and packages there).
mkdir -p "$cache_dir"
exec 9>"$cache_dir/lock"
flock -n 9 || { echo "check-archives-on-debian11: waiting for another run to finish"; flock 9; }

started=$SECONDS
if cached_this_week "$base_tarball"; then
  base_from="the cache"
else
  base_from="debootstrap from $mirror"
  echo "check-archives-on-debian11: making a $suite minbase root with $base_from"
  mkdir "$work/base"
  debootstrap --variant=minbase "$suite" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { cat "$work/debootstrap.log" >&2; fail "debootstrap $suite failed"; }
  mkdir -p "$cache_dir"
  tar -C "$work/base" --numeric-owner -czf "$base_tarball.$$" .
  mv -f "$base_tarball.$$" "$base_tarball"
  rm -rf --one-file-system "$work/base"
  # Lists older than the base root go with it.
  rm -rf "$apt_lists"
fi
# The root is a tmpfs: a 32-bit program under qemu-user reads a folder of this machine's ext4 with
# the host's 64-bit directory offsets, which its 32-bit readdir refuses (EOVERFLOW), so that
# lilv and fontconfig found nothing there; on tmpfs the offsets are small, as on an ARM machine.
mount -t tmpfs -o mode=755,size=4g tmpfs "$root"
tar -C "$root" --numeric-owner -xpzf "$base_tarball"

# What a Debian 11 machine has: name resolution, the archive, no service started by a package's
# installation. apt answers yes (a person would) and installs no recommended package, so that what
# the README names is shown to be enough.
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# Debian 11's last point release, bullseye with bullseye-updates. Its security suite is left out:
# in long-term support it serves a few architectures alone (here, no armhf), and a multiarch
# library such as libc6 must be the same version in every architecture.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
EOF
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cat >"$root/etc/apt/apt.conf.d/90assume-yes" <<EOF
APT::Get::Assume-Yes "true";
APT::Install-Recommends "false";
EOF
for arch in "${archs[@]}"; do
  [ "$arch" = x86_64 ] || chroot "$root" dpkg --add-architecture "${debian_arch[$arch]}"
done

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mkdir -p "$apt_lists" "$apt_archives"
mount --bind "$apt_lists" "$root/var/lib/apt/lists"
mount --bind "$apt_archives" "$root/var/cache/apt/archives"

# In the root as root, with a login's environment alone.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb TZ=UTC DEBIAN_FRONTEND=noninteractive \
    LC_ALL=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/sh -c "$@"
}

# The lists are fetched again when a week old, when the sources differ from theirs, or when one of
# the architectures has none.
update_lists=0
cached_this_week "$apt_lists/updated" || update_lists=1
cmp -s "$root/etc/apt/sources.list" "$apt_lists/sources.list" || update_lists=1
for arch in "${archs[@]}"; do
  compgen -G "$apt_lists/*_binary-${debian_arch[$arch]}_Packages*" >/dev/null || update_lists=1
done
if ((update_lists)); then
  in_root 'apt-get update -q' >"$work/update.log" 2>&1 ||
    { cat "$work/update.log" >&2; fail "apt-get update failed in the $suite root"; }
  cp "$root/etc/apt/sources.list" "$apt_lists/sources.list"
  touch "$apt_lists/updated"
fi
# A person opens a zip with unzip, which a minimal Debian lacks.
in_root 'apt-get install -q unzip' >"$work/unzip.log" 2>&1 ||
  { cat "$work/unzip.log" >&2; fail "apt-get install unzip failed in the $suite root"; }
root_seconds=$((SECONDS - started))

# The reference: what the x86-64 build's tool writes, in $work/reference.
# One render a row: NAME|OPTIONS. NAME's extension is the file type; .raw is written to standard
# output (-), raw samples of the pin's type. The first two are the READMEs' own.
renders=(
  "tone.wav|"
  "saw.flac|--source saw --frequency 110 --level -12"
  "noise.wav|--source noise --format i32 --samples 30000"
  "fm.raw|--format f32 --fm --mod-frequency 220 --mod-index 3 --seconds 0.5"
  "triangle.raw|--format f64-block --source triangle --frequency 1234.5 --rate 44100 --samples 20000"
  "level.raw|--format f64-block --level -6.02 --samples 4800"
  "square.flac|--format i32 --sample-width 24 --source square --pitch 6,3,-17 --level -3"
  "saw-value.raw|--format f64 --value --source saw --frequency 2.5 --rate 1000 --samples 3000"
)
square=(--format f32 --source square --frequency 1000 --amplitude 0.25)
mkdir "$work/reference"
(
  cd "$work/reference"
  for row in "${renders[@]}"; do
    name=${row%%|*}
    read -ra options <<<"${row#*|}"
    if [[ $name == *.raw ]]; then
      "$reference_tool" render "${options[@]}" - >"$name" 2>/dev/null
    else
      "$reference_tool" render "${options[@]}" "$name" 2>/dev/null
    fi
  done
  "$reference_tool" render "${square[@]}" square-tool.wav 2>/dev/null
  # lv2file's input, whose length and rate it takes.
  "$reference_tool" render --mute --format f32 --seconds 1 silence.wav 2>/dev/null
  "$reference_tool" props | tail -n +2 >props.txt
  "$reference_tool" plot sine.png
) || fail "$reference_tool: the reference renders failed"

# run ARCH COMMAND...: COMMAND run as the user of ARCH's archives (home /home/ARCH, in its folder
# out), its program a path inside the root: x86-64 in the root; the others under qemu-user on the
# root's libraries, with the loader reporting each object it maps into $work/loaded.log.
run() {
  local arch="$1" home=/home/$1
  shift
  if [ "$arch" = x86_64 ]; then
    chroot "$root" /usr/bin/env -i HOME="$home" TERM=dumb TZ=UTC LC_ALL=C.UTF-8 PATH=/usr/bin:/bin \
      /bin/sh -c 'cd "$HOME/out" && exec "$@"' sh "$@"
  else
    local program="$1" status=0
    shift
    # The guest's home is its path here; the bundle's folder is named, so that lilv reads no
    # LV2 folder of this machine.
    (cd "$root$home/out" &&
      env -i HOME="$root$home" TERM=dumb TZ=UTC LC_ALL=C.UTF-8 PATH=/usr/bin:/bin \
        LV2_PATH="$root$home/.lv2" \
        timeout --kill-after=5 300 ${emulator[$arch]} -L "$root" -E LD_DEBUG=files \
        "$root$program" "$@" 2>"$work/run.err") || status=$?
    cat "$work/run.err" >>"$work/loaded.log"
    grep -v '^ *[0-9]*:' "$work/run.err" >&2 || true
    return "$status"
  fi
}

# Every shared object the emulated loader mapped is the root's: qemu takes a path from this machine
# when the root lacks it, which would hide a package the README does not name.
check_loaded_from_root() {
  local arch="$1" object
  [ "$arch" != x86_64 ] || return 0
  while read -r object; do
    case $object in
      "$root"/*) ;;
      /*) [ -e "$root$object" ] || { echo "$object: not in the $suite root, taken from this machine"; return 1; } ;;
    esac
  done < <(sed -nE 's/^ *[0-9]+:[[:space:]]+calling init: (.*)$/\1/p' "$work/loaded.log" | sort -u)
  : >"$work/loaded.log"
}

failures=()
# step ARCH PART WHAT COMMAND...: runs COMMAND, its output in $work/step.log; on failure, the
# archive and the step are named and the output shown, and the rest of that PART of the archive's
# steps (tool, lv2, or both for both) is skipped.
declare -A broken=()
step() {
  local arch="$1" part="$2" what="$3"
  shift 3
  [ -z "${broken[$arch.$part]:-}${broken[$arch.both]:-}" ] || return 0
  : >"$work/loaded.log"
  # In a subshell of its own, so that its first failing command ends it.
  local status=0
  (set -e; "$@") >"$work/step.log" 2>&1 &
  wait $! || status=$?
  if ((status == 0)) && check_loaded_from_root "$arch" >>"$work/step.log" 2>&1; then
    echo "  $arch: $what: ok"
  else
    echo "check-archives-on-debian11: $(basename "${tarball_of[$arch]}") and its zip:" \
      "failed at \"$what\" on Debian 11:" >&2
    sed 's/^/    /' "$work/step.log" | grep -v '^ *[0-9]*:' | head -n 40 >&2
    failures+=("$arch: $what")
    broken[$arch.$part]=1
  fi
}

# The README's apt-get line, its packages of ARCH: "apt-get install PACKAGE..." as written there,
# without sudo; for another architecture each package qualified with it. The line that installs
# unzip alone, to open the zip, is left out: the root has unzip already.
readme_install_line() {
  local arch="$1" readme="$2" line
  line=$(grep -oE 'apt-get install .*' "$readme" | sed -E 's/[[:space:]]+$//' |
         grep -vx 'apt-get install unzip') || return 0
  [ "$(echo "$line" | grep -c .)" -le 1 ] || { echo "$readme: more than one apt-get line" >&2; return 1; }
  [[ $line =~ ^apt-get\ install(\ [a-z0-9][a-z0-9.+-]*)+$ ]] ||
    { echo "$readme: not a plain apt-get install line: $line" >&2; return 1; }
  if [ "$arch" != x86_64 ]; then
    local package qualified="apt-get install"
    for package in ${line#apt-get install }; do
      qualified+=" $package:${debian_arch[$arch]}"
    done
    line=$qualified
  fi
  echo "$line"
}

unpack() {
  local arch="$1" home=$root/home/$1
  mkdir -p "$home/out"
  cp "${tarball_of[$arch]}" "${zip_of[$arch]}" "$home/"
  in_root "cd /home/$arch && tar -xzf $(basename "${tarball_of[$arch]}") && unzip -q $(basename "${zip_of[$arch]}")"
}
install_readme_packages() {
  local arch="$1" home=$root/home/$1 readme line
  for readme in "$home/quorvanel-$version-linux-$arch/README.txt" "$home/quorvanel.lv2/README.txt"; do
    line=$(readme_install_line "$arch" "$readme")
    [ -n "$line" ] || { [[ $readme == */quorvanel.lv2/* ]] || { echo "${readme#"$root"}: no apt-get line"; return 1; }; continue; }
    echo "${readme#"$root"}: $line"
    in_root "$line"
  done
}

render_all() {
  local arch="$1" tool=/home/$1/quorvanel-$version-linux-$1/bin/quorvanel out=$root/home/$1/out row
  for row in "${renders[@]}"; do
    local name=${row%%|*} options
    read -ra options <<<"${row#*|}"
    if [[ $name == *.raw ]]; then
      run "$arch" "$tool" render "${options[@]}" - >"$out/$name"
    else
      run "$arch" "$tool" render "${options[@]}" "$name"
    fi
    case $name in
      *.flac) sndfile-cmp "$work/reference/$name" "$out/$name" ||
              { echo "$name: its samples differ from the x86-64 build's"; return 1; } ;;
      *) cmp "$work/reference/$name" "$out/$name" ||
         { echo "$name: differs from the x86-64 build's"; return 1; } ;;
    esac
  done
}
props() {
  local arch="$1" tool=/home/$1/quorvanel-$version-linux-$1/bin/quorvanel
  run "$arch" "$tool" props >"$work/props.$arch.txt"
  head -n 1 "$work/props.$arch.txt" | grep -qF "quorvanel-$version-linux-$arch/lib/libquorvanel.so)" ||
    { echo "props: not the unpacked lib/libquorvanel.so: $(head -n 1 "$work/props.$arch.txt")"; return 1; }
  tail -n +2 "$work/props.$arch.txt" | diff "$work/reference/props.txt" - ||
    { echo "props: differs from the x86-64 build's"; return 1; }
}
# A PNG of the reference's size: the pixels are the root's cairo's and fonts'.
plot() {
  local arch="$1" tool=/home/$1/quorvanel-$version-linux-$1/bin/quorvanel out=$root/home/$1/out
  run "$arch" "$tool" plot sine.png
  cmp -n 24 "$work/reference/sine.png" "$out/sine.png" ||
    { echo "sine.png: not a PNG of the reference's size"; return 1; }
}

install_hosts() {
  local arch="$1" qualifier=""
  [ "$arch" = x86_64 ] || qualifier=":${debian_arch[$arch]}"
  in_root "apt-get install -q lilv-utils$qualifier lv2file$qualifier"
  # The README's way: the bundle, whole, into ~/.lv2.
  in_root "mkdir -p /home/$arch/.lv2 && rm -rf /home/$arch/.lv2/quorvanel.lv2 && cp -r /home/$arch/quorvanel.lv2 /home/$arch/.lv2/"
}
lv2info_finds() {
  local arch="$1" bundle=/home/$1/.lv2/quorvanel.lv2/
  [ "$arch" = x86_64 ] || bundle=$root$bundle
  run "$arch" /usr/bin/lv2info urn:quorvanel:generator >"$work/lv2info.txt" ||
    { cat "$work/lv2info.txt"; return 1; }
  # What a failure shows of lv2info's answer: the bundle and the presets.
  sed -nE '/^[[:space:]]+Bundle:/p; /^[[:space:]]+Presets:/,/^[[:space:]]*$/p' "$work/lv2info.txt"
  grep -qE "^[[:space:]]+Bundle:[[:space:]]+file://$bundle\$" "$work/lv2info.txt" ||
    { echo "lv2info: urn:quorvanel:generator not found in $bundle"; return 1; }
  diff <(sed -nE 's/^[[:space:]]*rdfs:label "(.*)" ;$/\1/p' "$root/home/$arch/quorvanel.lv2/presets.ttl" | sort) \
    <(awk '/^\tPresets:/ { inside = 1; next } inside && /^[[:space:]]*$/ { exit }
           inside { sub(/^[[:space:]]+/, ""); print }' "$work/lv2info.txt" | sort) ||
    { echo "lv2info: the presets listed are not the bundle's"; return 1; }
  [ "$(grep -c 'rdfs:label' "$root/home/$arch/quorvanel.lv2/presets.ttl")" -eq 4 ] ||
    { echo "presets.ttl: not four presets"; return 1; }
}
lv2file_renders() {
  local arch="$1" out=$root/home/$1/out plugin=/home/$1/.lv2/quorvanel.lv2/quorvanel.so
  # lilv lists a plugin that the loader refuses, and Debian 11's lv2file then crashes without a
  # word: the loader's own view first, which names what is missing.
  [ "$arch" = x86_64 ] || plugin=$root$plugin
  local listing
  listing=$(run "$arch" "${loader[$arch]}" --list "$plugin" 2>&1) && ! grep -q 'not found' <<<"$listing" ||
    { echo "$listing"; echo "the loader does not take ~/.lv2/quorvanel.lv2/quorvanel.so"; return 1; }
  cp "$work/reference/silence.wav" "$out/"
  run "$arch" /usr/bin/lv2file -i silence.wav -o square-lv2file.wav -p source:3 -p frequency:1000 \
    -p amplitude:0.25 urn:quorvanel:generator
  sndfile-cmp "$work/reference/square-tool.wav" "$out/square-lv2file.wav" ||
    { echo "lv2file's square differs from the x86-64 build's tool's"; return 1; }
}

echo "check-archives-on-debian11: the $suite root ready in ${root_seconds} s (base from $base_from)"
# The tools first, with what their READMEs name alone; then the LV2 hosts, one architecture at a
# time (lilv-utils and lv2file of one architecture replace another's).
for arch in "${archs[@]}"; do
  step "$arch" both "unpack" unpack "$arch"
  step "$arch" both "install what README.txt names" install_readme_packages "$arch"
  step "$arch" tool "props" props "$arch"
  step "$arch" tool "render" render_all "$arch"
  step "$arch" tool "plot" plot "$arch"
done
for arch in "${archs[@]}"; do
  step "$arch" lv2 "install lilv-utils and lv2file, the bundle in ~/.lv2" install_hosts "$arch"
  step "$arch" lv2 "lv2info" lv2info_finds "$arch"
  step "$arch" lv2 "lv2file" lv2file_renders "$arch"
done

if [ ${#failures[@]} -gt 0 ]; then
  fail "failed on Debian 11: $(printf '%s; ' "${failures[@]}")"
fi
echo "check-archives-on-debian11: ${archs[*]}: the archives run on Debian 11 as on the x86-64 build," \
  "in $((SECONDS - started)) s"
