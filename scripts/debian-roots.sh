# Helpers for the scripts that make Debian roots (sourced, not run): the mirror apt uses here, the
# week-long cache, and the mounts and processes of a root, ended before it is removed.

# apt_mirror SUITE_PATTERN DEFAULT: the URI of debian.sources whose suites match SUITE_PATTERN (an
# awk pattern: '^[a-z]+$' for the archive, '-security$' for the security archive), else DEFAULT.
apt_mirror() {
  local uri
  uri=$(awk -v wanted="$1" '
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i ~ wanted) found = uri }
    /^$/ { uri = "" }
    END { print found }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  echo "${uri:-$2}"
}

# cached_this_week PATH: PATH exists and was written less than a week ago.
cached_this_week() {
  [ -e "$1" ] && [ -n "$(find "$1" -maxdepth 0 -mtime -7)" ]
}

# mounts_inside ROOT: the mount points at or below ROOT.
mounts_inside() {
  awk -v root="$1" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo
}

# stop_processes_inside ROOT: ends the processes whose root is ROOT (a server a test started holds
# the root's mounts), TERM first, then KILL.
stop_processes_inside() {
  local signal link pid
  for signal in TERM KILL; do
    for link in /proc/[0-9]*/root; do
      if [ "$(readlink "$link" 2>/dev/null)" = "$1" ]; then
        pid=${link#/proc/}
        kill "-$signal" "${pid%/root}" 2>/dev/null || true
      fi
    done
    [ "$signal" = KILL ] || sleep 2
  done
}

# remove_root_safely ROOT NAME: ends the processes inside ROOT, unmounts what is mounted in it
# (the deepest first) and removes it; where a mount will not go, leaves ROOT in place and fails,
# NAME naming the script in the message.
remove_root_safely() {
  local mount
  stop_processes_inside "$1"
  for mount in $(mounts_inside "$1" | sort -r); do
    umount -R "$mount" 2>/dev/null || umount -R -l "$mount" 2>/dev/null || true
  done
  if [ -n "$(mounts_inside "$1")" ]; then
    echo "$2: still mounted, $1 left in place: $(mounts_inside "$1" | tr '\n' ' ')" >&2
    return 1
  fi
  rm -rf --one-file-system "$1"
}
