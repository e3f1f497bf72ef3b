#!/usr/bin/env bash
# lv2info, as a user runs it, lists the bundle's presets under the plugin. Needs LV2_PATH to hold
# the bundle.
set -euo pipefail
info=$(lv2info urn:quorvanel:generator)
presets=$(sed -n '/^\tPresets:/,/^$/p' <<<"$info")
echo "$presets"
for label in "1 kHz reference tone, -18 dBFS" "440 Hz sine, -12 dBFS" "White noise, -20 dBFS" \
  "FM bell: 440 Hz, modulation 220 Hz, index 3, -12 dBFS"; do
  if ! grep -qxF "$(printf '\t         %s' "$label")" <<<"$presets"; then
    echo "lv2info lists no preset \"$label\"" >&2
    exit 1
  fi
done
