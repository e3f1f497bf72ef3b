#!/usr/bin/env bash
# Checks the shipped DLL: exactly the three plain exports, system DLLs alone imported and nothing
# that would do runtime work at attach, address randomisation and no-execute data enabled,
# stripped, a version resource naming the product and the project version, and no x87
# trigonometry: the module computes its sines itself, the same in every build.
set -euo pipefail
dll="$1"
cd "$(dirname "$0")/.."
dump=$(i686-w64-mingw32-objdump -p "$dll")
fail() {
  echo "$dll: $*" >&2
  exit 1
}

exports=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | tail -n +2 | grep -oE '\] [^ ]+$' | cut -c3- | sort | tr '\n' ' ')
[ "$exports" = "LoadEffect UnLoadEffect ZKQAVSDefProps " ] || fail "unexpected exports: $exports"

imports=$(echo "$dump" | grep 'DLL Name:' | awk '{print $3}' | sort -u | tr '\n' ' ')
for import in $imports; do
  case "${import,,}" in
    kernel32.dll | msvcrt.dll | user32.dll | ntdll.dll) ;;
    *) fail "unexpected import: $import" ;;
  esac
done
# A TLS index or a vectored exception handler is what a thread runtime (winpthreads, emutls) takes
# when the DLL attaches.
functions=$(echo "$dump" | sed -n '/The Import Tables/,/^The Export Tables/p' | awk 'NF == 3 && $2 ~ /^[0-9]+$/ {print $3}' | sort -u)
for function in TlsAlloc AddVectoredExceptionHandler; do
  if echo "$functions" | grep -qx "$function"; then
    fail "imports $function"
  fi
done

characteristics=$(echo "$dump" | sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p')
for flag in DYNAMIC_BASE NX_COMPAT; do
  echo "$characteristics" | grep -qw "$flag" || fail "$flag is not set"
done

# Windows Vista at least: older loaders leave the static TLS of a DLL loaded at run time unset.
subsystem=$(echo "$dump" | awk '/^MajorSubsystemVersion/ {major = $2} /^MinorSubsystemVersion/ {print major "." $2}')
[ "$subsystem" = "6.0" ] || fail "subsystem version $subsystem, not 6.0 (Windows Vista)"

if i686-w64-mingw32-objdump -h "$dll" | grep -q '\.debug'; then
  fail "not stripped: it has debug sections"
fi
i686-w64-mingw32-nm "$dll" 2>&1 | grep -q 'no symbols$' || fail "not stripped: it has a symbol table"

# The x87 sine and its partial remainders: a 66-bit pi, results that depend on the x87 precision.
x87_trig=$(i686-w64-mingw32-objdump -d "$dll" | awk -F '\t' 'NF >= 3 {split($3, word, " "); print word[1]}' | grep -xE 'fsin|fsincos|fprem|fprem1' | sort | uniq -c | tr -s ' ' | tr '\n' ',' || true)
[ -z "$x87_trig" ] || fail "contains x87 trigonometry:${x87_trig%,}"

version=$(sed -nE 's/^project\(quorvanel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
resource=$(i686-w64-mingw32-windres -i "$dll" -O rc 2>/dev/null || true)
for value in '"ProductName", "Quorvanel"' "\"FileVersion\", \"$version\"" "\"ProductVersion\", \"$version\""; do
  echo "$resource" | grep -qF "VALUE $value" || fail "version resource lacks $value"
done
echo "$resource" | grep -qE 'VALUE "FileDescription", "[^"]+"' || fail "version resource lacks a file description"

echo "exports: $exports"
echo "imports: $imports"
echo "characteristics: DYNAMIC_BASE NX_COMPAT; subsystem $subsystem; stripped; version $version"
echo "instructions: no fsin, fsincos, fprem or fprem1"
