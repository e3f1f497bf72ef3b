#!/usr/bin/env bash
# Runs README.md's set-up commands as a newcomer would: on a fresh minimal Debian 12 root (as a
# Debian container starts: root, no compiler, no make, no git), in a fresh clone of the current
# commit, each command as README.md gives it, without sudo. Uncommitted changes are not part of
# the clone. The root is unmounted and removed whatever happens. Runs as root.
#   scripts/check-fresh-machine.sh
# The base root (debootstrap's minbase) is cached in /var/cache/quorvanel-fresh-machine for a week,
# and the release builds' roots are this machine's cache (/var/cache/quorvanel-sysroot, mounted);
# what the commands install is downloaded on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-roots.sh

fail() {
  echo "check-fresh-machine: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "run it as root: it makes a Debian root and mounts into it"

scripts/install-deps.sh fresh-machine

suite=bookworm
architecture=$(dpkg --print-architecture)
cache_dir=/var/cache/quorvanel-fresh-machine
base_tarball="$cache_dir/$suite-minbase-$architecture.tar.gz"
clone_dir=/root/quorvanel

# The mirrors apt uses here: the archive's and the security archive's.
mirror=$(apt_mirror '^[a-z]+$' http://deb.debian.org/debian)
security_mirror=$(apt_mirror '-security$' http://deb.debian.org/debian-security)

# The commands: the lines of the commit's README.md's first sh block, each without its sudo and its
# comment.
commit=$(git rev-parse HEAD)
mapfile -t commands < <(git show "$commit:README.md" |
                        awk '/^```sh$/ && !seen { inside = 1; seen = 1; next }
                             inside && /^```$/ { inside = 0 }
                             inside' | sed -E 's/^sudo //; s/[[:space:]]+#.*$//')
[ ${#commands[@]} -eq 2 ] || fail "README.md's first sh block holds ${#commands[@]} commands, not 2"

root=$(mktemp -d /var/tmp/quorvanel-fresh-machine.XXXXXX)
# A root's top folder is readable by everyone, as on any machine.
chmod 755 "$root"

remove_root() {
  local status=$?
  remove_root_safely "$root" check-fresh-machine || exit 1
  exit "$status"
}
trap remove_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The base root: debootstrap's minbase, from the cache when it is less than a week old.
started=$SECONDS
if cached_this_week "$base_tarball"; then
  base_from="the cache"
else
  base_from="debootstrap from $mirror"
  echo "check-fresh-machine: making a $suite minbase root with $base_from"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { cat "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; fail "debootstrap failed"; }
  rm -f "$root.debootstrap.log"
  mkdir -p "$cache_dir"
  tar -C "$root" --numeric-owner -czf "$base_tarball.$$" .
  mv -f "$base_tarball.$$" "$base_tarball"
  rm -rf --one-file-system "$root"
  mkdir -m 755 "$root"
fi
tar -C "$root" --numeric-owner -xpzf "$base_tarball"
base_seconds=$((SECONDS - started))

# What a Debian 12 container has: name resolution, the archive with its updates and security
# suites, and no service started by a package's installation.
rm -f "$root/etc/resolv.conf" "$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security_mirror
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --make-rslave "$root/sys"
# Recursively: JACK needs /dev/shm.
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
# The release builds' Debian 11 roots (scripts/make-sysroot.sh), cached a week here as the base
# root is: made once on this machine, not downloaded again by every fresh root.
mkdir -p /var/cache/quorvanel-sysroot "$root/var/cache/quorvanel-sysroot"
mount --bind /var/cache/quorvanel-sysroot "$root/var/cache/quorvanel-sysroot"

git clone --quiet --no-local "$PWD" "$root$clone_dir"
git -C "$root$clone_dir" checkout --quiet --detach "$commit"

# The end of the last package installation, in seconds since the epoch, from apt's history.
last_install_end() {
  sed -n 's/^End-Date: //p' "$root/var/log/apt/history.log" 2>/dev/null | tail -n 1 |
    { read -r end && TZ=UTC date -d "$end" +%s || echo 0; }
}

# Each install set of scripts/install-deps.sh that README.md's commands do not install alone (the
# tool's and the whole one they do), on the root as it is before anything is installed: apt
# resolves it, simulated, so that nothing is downloaded or installed twice; and each cross preset's
# set brings the build's own programs, which a minimal root lacks.
echo "check-fresh-machine: the aarch64, armhf and fresh-machine install sets, simulated"
sets_start=$SECONDS
sets_output="$root/tmp/install-sets.txt"
env -i HOME=/root TZ=UTC PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  chroot "$root" /bin/bash -c "cd $clone_dir && scripts/install-deps.sh --simulate aarch64 armhf \
  fresh-machine" >"$sets_output" 2>&1 &
wait $! || { cat "$sets_output" >&2; fail "an install set does not install on a fresh $suite root"; }
for set in aarch64 armhf; do
  for package in cmake make pkg-config; do
    awk -v set="$set" '/^install-deps.sh: set / { current = $3 } current == set && $1 == "Inst" { print $2 }' \
      "$sets_output" | grep -qx "$package" ||
      fail "scripts/install-deps.sh $set installs no $package on a fresh $suite root"
  done
done
summary=("install sets simulated: $((SECONDS - sets_start)) s")

# A login's environment alone, and the mark that stops the test command from running this check
# again inside the root. Waited for in the background, so that a signal to this script removes the
# root at once.
summary=("base root: ${base_seconds} s ($base_from)" "${summary[@]}")
for command in "${commands[@]}"; do
  echo "check-fresh-machine: $command"
  command_start=$(date +%s)
  env -i HOME=/root TERM="${TERM:-dumb}" TZ=UTC QUORVANEL_INSIDE_FRESH_MACHINE=1 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    chroot "$root" /bin/bash -c "cd $clone_dir && $command" &
  wait $! || fail "failed on a fresh $suite root: $command"
  command_end=$(date +%s)
  install_end=$(last_install_end)
  ((install_end >= command_start)) || install_end=$command_start
  seconds=$((command_end - command_start))
  summary+=("$command: $seconds s, of which installing $((install_end - command_start)) s")
  # A render must have written its file.
  if [[ "$command" == *" render "* ]]; then
    output="$root$clone_dir/${command##* }"
    [ -s "$output" ] || fail "$command wrote no ${command##* }"
  fi
done

echo "check-fresh-machine: both commands succeeded on a fresh $suite root"
printf '  %s\n' "${summary[@]}"
