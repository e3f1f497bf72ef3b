#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what .clang-format gives, or names the thread
# an operation runs on otherwise than by its tag.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Each operation names its thread in a tag that a search finds, spelled one way: [host thread],
# [audio thread] or [any thread]. A note in prose ("// Audio thread: ...") or another spelling of
# the tag fails.
product=(host module params pin dsp maths dispatch hostsim adapter lv2 tool)
notes=$(git grep -n -I -i -E '//[[:space:]]*(audio|host|any|main)[ -]thread[[:space:]]*[:.,(]' \
          -- "${product[@]/%//*.cpp}" "${product[@]/%//*.h}" || true)
tags=$(git grep -n -I -i -E '\[(audio|host|any|main)[ _-]?thread\]' \
         -- "${product[@]/%//*.cpp}" "${product[@]/%//*.h}" |
       grep -v -E '\[(audio|host|any) thread\]' || true)
if [[ -n $notes || -n $tags ]]; then
  echo "check-format: name the thread with a tag, [host thread], [audio thread] or [any thread]:" >&2
  printf '%s\n' "$notes" "$tags" | sed '/^$/d' >&2
  exit 1
fi
