#!/usr/bin/env bash
# Prints the literal of one named number of the tests' description of the interface
# (tests/interface/values.h), for the scripts that need it: tests/interface/value.sh FREQUENCY_MAX
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 NAME" >&2; exit 2; }
header="$(dirname "$0")/values.h"
value=$(sed -n "s/^inline constexpr [a-z:0-9_]* $1 = \([-+.0-9eE]*\);.*/\1/p" "$header")
[[ -n $value ]] || { echo "$0: $1 is no number of $header" >&2; exit 1; }
echo "$value"
