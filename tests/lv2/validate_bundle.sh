#!/usr/bin/env bash
# Validates every Turtle file of the bundle (manifest, plugin and presets) against the LV2
# vocabulary installed with lv2-dev. lv2_validate exits 0 whatever it finds and counts only
# restriction errors in its summary (a file it cannot parse still ends in "Found 0 errors"), so the
# test reads its report: the summary line, and no error or warning anywhere.
set -euo pipefail
bundle="$1"

shopt -s nullglob
files=("$bundle"/*.ttl)
if ((${#files[@]} < 3)); then
  echo "expected manifest.ttl, quorvanel.ttl and presets.ttl in $bundle, found: ${files[*]}" >&2
  exit 1
fi
report=$(lv2_validate "${files[@]}" 2>&1) || true
echo "$report"
if ! grep -qE "^Found 0 errors among [0-9]+ files" <<<"$report"; then
  echo "lv2_validate: no summary of 0 errors for $bundle" >&2
  exit 1
fi
if grep -iE "error|warning" <<<"$report" | grep -vqE "^Found 0 errors among"; then
  echo "lv2_validate reported problems in $bundle" >&2
  exit 1
fi
