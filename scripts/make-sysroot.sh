#!/usr/bin/env bash
# Makes the root that the release builds link against: Debian 11 (bullseye, glibc 2.31) for one
# processor, with the C library's and GCC 10's development files and those of every library a
# shipped binary links, so that the archives run on systems as old as that and older (down to
# what their version needs say). Runs as root.
#   scripts/make-sysroot.sh ARCH    ARCH: x86_64, aarch64 or armhf
# The root lies in build/sysroots/ARCH (cmake/toolchains/release-ARCH.cmake reads it there). It is
# unpacked from /var/cache/quorvanel-sysroot/bullseye-ARCH.tar.gz, made again with debootstrap
# when that is missing or a week old; an unpacked root as new as its tarball is kept as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "make-sysroot: $*" >&2
  exit 1
}
[ $# -eq 1 ] || {
  echo "usage: scripts/make-sysroot.sh x86_64|aarch64|armhf" >&2
  exit 2
}
case $1 in
  x86_64) debian_arch=amd64 triplet=x86_64-linux-gnu ;;
  aarch64) debian_arch=arm64 triplet=aarch64-linux-gnu ;;
  armhf) debian_arch=armhf triplet=arm-linux-gnueabihf ;;
  *) fail "unknown processor '$1' (x86_64, aarch64 or armhf)" ;;
esac
arch=$1
[ "$(id -u)" -eq 0 ] || fail "run it as root: debootstrap makes the root"

suite=bullseye
# The C library and the start files, GCC 10's libgcc.a and libgcc_eh.a (the unwinder of an older
# glibc: GCC 12's calls _dl_find_object, glibc 2.35), and what the tool (libsndfile, FFTW, cairo)
# and the LV2 bundle (its headers and package file) link.
packages=libc6-dev,libgcc-10-dev,libsndfile1-dev,libfftw3-dev,libcairo2-dev,lv2-dev
cache_dir=/var/cache/quorvanel-sysroot
tarball=$cache_dir/$suite-$arch.tar.gz
root=build/sysroots/$arch

# The archive apt uses here, as the fresh-machine check reads it.
mirror=$(awk '/^URIs:/ { uri = $2 }
              /^Suites:/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+$/) found = uri }
              /^$/ { uri = "" }
              END { print found }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
mirror=${mirror:-http://deb.debian.org/debian}

if ! [ -f "$tarball" ] || [ -z "$(find "$tarball" -mtime -7)" ]; then
  echo "make-sysroot: making a $suite $debian_arch root from $mirror"
  work=$(mktemp -d /var/tmp/quorvanel-sysroot.XXXXXX)
  trap 'rm -rf --one-file-system "$work"' EXIT
  # --foreign: the packages are downloaded and the essential ones unpacked, nothing of the
  # other processor is run. The rest are unpacked here below; a root to link against needs
  # their files, not their configuration. /lib is /usr/lib, as on a Debian 11 machine: a
  # program run under qemu -L on this root finds every library at the path the loader tries
  # first, never the build machine's file of that name.
  debootstrap --variant=minbase --foreign --merged-usr --arch="$debian_arch" \
    --include="$packages" \
    "$suite" "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { cat "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
  # Unpacked through the root's /lib, /bin and /sbin symlinks, as dpkg does, not over them.
  for deb in "$work/root"/var/cache/apt/archives/*.deb; do
    dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$work/root"
  done
  [ -L "$work/root/lib" ] || fail "the root's /lib is not /usr/lib"
  rm -rf "$work/root/debootstrap" "$work/root"/var/cache/apt/archives/*.deb \
    "$work/root"/usr/share/{doc,info,locale,man}
  # debootstrap's first stage makes /proc a link to the build machine's; a root has its own
  # folder there, to mount a proc file system on when it is run.
  if [ -L "$work/root/proc" ]; then
    rm "$work/root/proc"
    mkdir -m 555 "$work/root/proc"
  fi
  # Absolute symlinks point into the build machine once the root is not /: the linker would take
  # the build machine's libm.so.6 for the root's libm.so. Each is made relative, within the root.
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath --no-symlinks --canonicalize-missing \
      --relative-to="$(dirname "$link")" "$work/root$target")" "$link"
  done < <(find "$work/root" -type l -lname '/*' -print0)
  [ -f "$work/root/usr/lib/$triplet/libc_nonshared.a" ] || fail "the root has no C library's files"
  mkdir -p "$cache_dir"
  tar -C "$work/root" --numeric-owner -czf "$tarball.$$" .
  mv -f "$tarball.$$" "$tarball"
fi

# Unpacked again when the tarball is newer than the unpacked root.
stamp=$root/.unpacked-from
if ! [ -f "$stamp" ] || [ "$tarball" -nt "$stamp" ]; then
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  tar -C "$root" --numeric-owner -xzf "$tarball"
  touch "$stamp"
fi
echo "make-sysroot: $root ($suite, $debian_arch)"
