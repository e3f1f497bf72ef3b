#!/usr/bin/env bash
# Checks the two release archives that `cpack --preset linux-ARCH` made in a Linux build folder:
# quorvanel-lv2-VERSION-linux-ARCH.zip, the bundle quorvanel.lv2/ alone, and
# quorvanel-VERSION-linux-ARCH.tar.gz, the tool's prefix in a folder of that name. Unpacked:
# - the layout, and the Turtle files, the licence and the READMEs as built, the bundle the same in
#   both archives;
# - each binary an ELF of ARCH, stripped, its code the build's, with no dynamic libstdc++ (no
#   GLIBCXX_ or CXXABI_ need), no GCC_ need beyond GCC_4.2.0 (libgcc_s), and no GLIBC_ need
#   beyond 2.27 (the oldest glibc the archives are for);
# - each README's "glibc X.Y or later" equal to the highest GLIBC_X.Y that its archive's binaries
#   need, and the tool's README naming every other shared library the tool needs.
# Where ARCH is this machine's, besides: the unpacked tool renders with the unpacked module, as the
# build's tool renders, and the real host ecasound loads the unpacked bundle through LV2_PATH and
# renders bit for bit what the unpacked tool renders. Binaries of another ARCH get the static
# checks alone.
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
version=$(scripts/release-version.sh)

shopt -s nullglob
zips=("$build"/package/quorvanel-lv2-"$version"-linux-*.zip)
shopt -u nullglob
if [ ${#zips[@]} -ne 1 ]; then
  echo "$build/package: expected one quorvanel-lv2-$version-linux-ARCH.zip, found ${#zips[@]}" >&2
  exit 1
fi
zip=${zips[0]}
arch=${zip##*-linux-}
arch=${arch%.zip}
name=quorvanel-$version-linux-$arch
tarball=$build/package/$name.tar.gz
case $arch in
  x86_64) machine="Advanced Micro Devices X86-64" ;;
  aarch64) machine="AArch64" ;;
  armhf) machine="ARM" ;;
  *)
    echo "$zip: unknown processor $arch" >&2
    exit 1
    ;;
esac
[ -f "$tarball" ] || {
  echo "$tarball: missing" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

# The layout, as a sorted list of entries.
zip_expected="quorvanel.lv2/ quorvanel.lv2/LICENSE.txt quorvanel.lv2/README.txt
  quorvanel.lv2/manifest.ttl quorvanel.lv2/presets.ttl quorvanel.lv2/quorvanel.so
  quorvanel.lv2/quorvanel.ttl"
tar_expected="$name/LICENSE.txt $name/README.txt $name/bin/ $name/bin/quorvanel $name/lib/
  $name/lib/libquorvanel.so $name/lib/lv2/ $name/lib/lv2/quorvanel.lv2/
  $name/lib/lv2/quorvanel.lv2/manifest.ttl $name/lib/lv2/quorvanel.lv2/presets.ttl
  $name/lib/lv2/quorvanel.lv2/quorvanel.so $name/lib/lv2/quorvanel.lv2/quorvanel.ttl"
words() { tr -s ' \n' '\n\n' | sed '/^$/d' | LC_ALL=C sort; }
zip_listing=$(unzip -Z1 "$zip" | words)
[ "$zip_listing" = "$(echo "$zip_expected" | words)" ] ||
  fail "$zip: unexpected contents: $(echo "$zip_listing" | tr '\n' ' ')"
# The top folder's own entry is optional in a tarball.
tar_listing=$(tar -tzf "$tarball" | grep -vxF "$name/" | words)
[ "$tar_listing" = "$(echo "$tar_expected" | words)" ] ||
  fail "$tarball: unexpected contents: $(echo "$tar_listing" | tr '\n' ' ')"
mkdir "$work/zip" "$work/tar"
unzip -q "$zip" -d "$work/zip"
tar -xzf "$tarball" -C "$work/tar"
lv2=$work/zip/quorvanel.lv2
root=$work/tar/$name
[ -x "$root/bin/quorvanel" ] || fail "$tarball: bin/quorvanel is not executable"

# The texts and Turtle files as built; the bundle the same in both archives.
for ttl in manifest.ttl quorvanel.ttl presets.ttl; do
  cmp -s "$lv2/$ttl" "$build/lv2/quorvanel.lv2/$ttl" || fail "$zip: $ttl differs from the build's"
done
for file in manifest.ttl quorvanel.ttl presets.ttl quorvanel.so; do
  cmp -s "$lv2/$file" "$root/lib/lv2/quorvanel.lv2/$file" ||
    fail "$tarball: the bundle's $file differs from the zip's"
done
cmp -s "$lv2/LICENSE.txt" LICENSE || fail "$zip: LICENSE.txt differs from LICENSE"
cmp -s "$root/LICENSE.txt" LICENSE || fail "$tarball: LICENSE.txt differs from LICENSE"
cmp -s "$lv2/README.txt" "$build/packaging/linux/lv2/README.txt" ||
  fail "$zip: README.txt differs from the build's"
cmp -s "$root/README.txt" "$build/packaging/linux/tool/README.txt" ||
  fail "$tarball: README.txt differs from the build's"
for readme in "$lv2/README.txt" "$root/README.txt"; do
  for expected in "Quorvanel $version" "$arch" "~/.lv2" "/usr/lib/lv2" "LV2_PATH" \
    "urn:quorvanel:generator"; do
    grep -qF -- "$expected" "$readme" || fail "${readme#"$work"/}: lacks \"$expected\""
  done
done
grep -qF "bin/quorvanel render" "$root/README.txt" || fail "$tarball: README.txt: no way to run the tool"
# The word size of the archive's processor, the zip named with the way to open it, and the README's
# lines for one user, run as it gives them in a home of their own: an LV2 host finds the plugin
# where they put it, with LV2_PATH unset (its own folders).
bits=64
[ "$arch" = armhf ] && bits=32
for readme in "$lv2/README.txt" "$root/README.txt"; do
  grep -qF "A $bits-bit Linux" "$readme" || fail "${readme#"$work"/}: not for a $bits-bit Linux"
done
grep -qF "unzip ${zip##*/}" "$root/README.txt" || fail "$tarball: README.txt: no way to open ${zip##*/}"
mkdir "$work/home"
sed -n '/^or for you alone/,/^$/s/^    //p' "$root/README.txt" >"$work/alone.sh"
(cd "$root" && HOME=$work/home bash -e "$work/alone.sh") || fail "$tarball: README.txt's lines for one user fail"
env -u LV2_PATH HOME="$work/home" lv2info urn:quorvanel:generator |
  grep -E "Bundle: +file://$work/home/.lv2/quorvanel.lv2/\$" >/dev/null ||
  fail "$tarball: after README.txt's lines for one user lv2info does not find the plugin in ~/.lv2"

# highest_glibc BINARY...: the highest GLIBC_X.Y in the binaries' version needs.
highest_glibc() {
  for binary in "$@"; do
    readelf --version-info --wide "$binary" | grep -oE 'Name: GLIBC_[0-9]+\.[0-9]+(\.[0-9]+)?'
  done | sed 's/Name: GLIBC_//' | sort -V | tail -n 1
}
# stated_glibc README: the X.Y of its one "glibc X.Y or later".
stated_glibc() {
  local stated
  stated=$(grep -oE 'glibc [0-9]+\.[0-9]+(\.[0-9]+)? or later' "$1" || true)
  [ "$(echo "$stated" | grep -c .)" -eq 1 ] || fail "${1#"$work"/}: not one \"glibc X.Y or later\""
  echo "$stated" | cut -d ' ' -f 2
}

# The oldest glibc the archives run on: 2.27, as on the oldest systems still in use (Ubuntu 18.04,
# the MOD devices' builder). No binary may need a newer GLIBC_ version; the architecture's first
# version (aarch64 GLIBC_2.17, armhf GLIBC_2.4, x86-64 GLIBC_2.2.5) is below it on each.
glibc_floor=2.27
# libgcc_s.so.1 has defined GCC_3.0 to GCC_4.2.0 since GCC 4.2 (2007), on every architecture
# here (the ARM EABI's GCC_3.5 among them): every system with glibc 2.27 has them. A later node
# (GCC_4.3.0, GCC_7.0.0, ...) belongs to a newer GCC than some such systems have.
gcc_s_newest=4.2.0
# version_above LIMIT VERSION: whether VERSION is a later version than LIMIT.
version_above() { [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$2" ]; }

# Each binary: of this processor, stripped, the build's code, the C++ runtime inside, no version
# need beyond the floor.
check_binary() {
  local binary="$1" built="$2" label="${1#"$work"/}" need version beyond=()
  readelf -h "$binary" | grep -E "Machine: +$machine\$" >/dev/null || fail "$label: not an ELF of $arch"
  ! readelf -S -W "$binary" | grep -E ' \.(symtab|debug_info) ' || fail "$label: not stripped"
  cmp -s <(readelf -x .text "$binary" | tail -n +3) <(readelf -x .text "$built" | tail -n +3) ||
    fail "$label: its code differs from the build's $built"
  ! readelf -d "$binary" | grep -E 'NEEDED.*\[libstdc\+\+\.' ||
    fail "$label: needs the C++ runtime as a shared library"
  ! readelf --version-info --wide "$binary" | grep -E 'Name: (GLIBCXX|CXXABI)_' ||
    fail "$label: needs symbol versions of the shared C++ runtime"
  for need in $(readelf --version-info --wide "$binary" |
                grep -oE 'Name: (GLIBC|GCC)_[0-9]+(\.[0-9]+)*' | sed 's/Name: //' | sort -u); do
    version=${need#*_}
    case $need in
      GLIBC_*) version_above "$glibc_floor" "$version" && beyond+=("$need") ;;
      GCC_*) version_above "$gcc_s_newest" "$version" && beyond+=("$need") ;;
    esac
  done
  if [ ${#beyond[@]} -gt 0 ]; then
    for need in "${beyond[@]}"; do
      echo "$label: needs $need for $(objdump -T "$binary" | awk -v need="($need)" 'index($0, need) { print $NF }' |
        sort -u | tr '\n' ' ')" >&2
    done
    fail "$label: needs a newer glibc than $glibc_floor or libgcc_s than GCC_$gcc_s_newest"
  fi
  echo "$label: glibc $(highest_glibc "$binary") at most"
}
check_binary "$lv2/quorvanel.so" "$build/lv2/quorvanel.lv2/quorvanel.so"
check_binary "$root/bin/quorvanel" "$build/bin/quorvanel"
check_binary "$root/lib/libquorvanel.so" "$build/bin/libquorvanel.so"

lv2_glibc=$(highest_glibc "$lv2/quorvanel.so")
tool_glibc=$(highest_glibc "$root/bin/quorvanel" "$root/lib/libquorvanel.so" \
  "$root/lib/lv2/quorvanel.lv2/quorvanel.so")
[ -n "$lv2_glibc" ] && [ -n "$tool_glibc" ] || fail "no GLIBC symbol version needed: not a glibc build"
[ "$(stated_glibc "$lv2/README.txt")" = "$lv2_glibc" ] ||
  fail "$zip: README.txt states glibc $(stated_glibc "$lv2/README.txt"), the bundle needs $lv2_glibc"
[ "$(stated_glibc "$root/README.txt")" = "$tool_glibc" ] ||
  fail "$tarball: README.txt states glibc $(stated_glibc "$root/README.txt"), the binaries need $tool_glibc"
# Every shared library the tool needs beyond glibc's own is named in its README.
for library in $(readelf -d "$root/bin/quorvanel" | sed -nE 's/.*NEEDED.*\[(.*)\]/\1/p'); do
  case $library in
    libc.so.* | libm.so.* | libdl.so.* | libpthread.so.* | ld-linux*) ;;
    *) grep -qF "$library" "$root/README.txt" || fail "$tarball: README.txt does not name $library" ;;
  esac
done
echo "static checks passed: glibc $lv2_glibc for the bundle, $tool_glibc for the tool's archive"

if [ "$arch" != "$(uname -m)" ]; then
  echo "runtime checks skipped: $arch binaries on a $(uname -m) machine"
  exit 0
fi

# The unpacked tool loads the unpacked module and renders as the build's tool does.
render=(render --format f32 --rate 48000 --samples 48000 --source saw --frequency 220
        --amplitude 0.5)
(cd "$work" && env -u LD_LIBRARY_PATH LD_DEBUG=files "$root/bin/quorvanel" "${render[@]}" \
  unpacked.wav 2>"$work/tool.log") || {
  cat "$work/tool.log" >&2
  fail "$tarball: the unpacked tool failed"
}
grep -qF "file=$root/lib/libquorvanel.so " "$work/tool.log" ||
  fail "$tarball: the unpacked tool did not load the unpacked lib/libquorvanel.so"
"$build/bin/quorvanel" "${render[@]}" "$work/built.wav" 2>/dev/null
cmp -s "$work/unpacked.wav" "$work/built.wav" || fail "$tarball: the unpacked tool renders otherwise"

# ecasound, a real LV2 host, finds the unpacked bundle through LV2_PATH (with the system's folder,
# where LV2's own vocabulary lives) and renders what the unpacked tool renders.
export LV2_PATH=$work/zip:/usr/lib/lv2
lv2info urn:quorvanel:generator | grep -E "Bundle: +file://$lv2/\$" >/dev/null ||
  fail "$zip: lv2info does not find urn:quorvanel:generator in the unpacked bundle"
rate=48000
# compare CASE CONTROLS TOOL_OPTIONS...: the seven controls in port order (source, frequency,
# amplitude, fm, mod_frequency, mod_index, enabled), one second of each.
compare() {
  local case="$1" controls="$2"
  shift 2
  (cd "$work" && timeout --kill-after=5 60 ecasound -q -f:f32_le,1,$rate -i null \
    -o "$case.ecasound.raw" -elv2:urn:quorvanel:generator,"$controls" -t:1) \
    >"$work/$case.ecasound.log" 2>&1 || {
    cat "$work/$case.ecasound.log" >&2
    fail "$zip: ecasound failed on $case"
  }
  "$root/bin/quorvanel" render --format f32 --rate $rate --samples $rate "$@" - \
    2>/dev/null >"$work/$case.tool.raw"
  [ "$(stat -c %s "$work/$case.ecasound.raw")" -ge $((rate * 4)) ] ||
    fail "$zip: ecasound wrote less than one second of $case"
  cmp -s -n $((rate * 4)) "$work/$case.ecasound.raw" "$work/$case.tool.raw" ||
    fail "$zip: ecasound's $case differs from the unpacked tool's"
}
compare square 3,1000,0.25,0,10,10,1 --source square --frequency 1000 --amplitude 0.25
compare fm 0,440,0.5,1,220,3,1 --amplitude 0.5 --fm --mod-frequency 220 --mod-index 3
echo "runtime checks passed: the unpacked tool and module render as built; ecasound renders the" \
  "unpacked bundle as the unpacked tool does"
ls -l "$zip" "$tarball"
