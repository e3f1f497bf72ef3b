#!/usr/bin/env bash
# Checks the shipped DLL: exactly the three plain exports, system DLLs alone imported and nothing
# that would do runtime work at attach, address randomisation and no-execute data enabled,
# stripped, a version resource naming the product and the project version, no x87 trigonometry
# and no maths function of the runtime linked in: the module computes its sines, logarithms,
# powers, floors and ceilings itself, the same in every build.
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

# The runtime's maths functions, which would compute on the x87 (its log and pow at the x87's
# precision) and differ from the native build's. The runtime is linked in statically and the DLL
# is stripped, so its import table cannot show them; the linker's map, which the build writes
# beside bin/, names every archive member linked in and the symbol it was linked for.
map="$(dirname "$dll")/../quorvanel.map"
[ -f "$map" ] || fail "no linker map at $map"
maths='acos|asin|atan|atan2|cos|sin|tan|sincos|acosh|asinh|atanh|cosh|sinh|tanh|exp|exp2|expm1|exp10|frexp|ldexp|log|log10|log1p|log2|logb|ilogb|modf|scalbn|scalbln|cbrt|fabs|hypot|pow|sqrt|erf|erfc|lgamma|tgamma|ceil|floor|nearbyint|rint|lrint|llrint|round|lround|llround|trunc|fmod|remainder|remquo|copysign|nextafter|nexttoward|fdim|fmax|fmin|fma'
linked=$(awk '/^Archive member included/ {on = 1; next} /^(Discarded input sections|Allocating common|Memory Configuration)/ {on = 0} on' "$map" |
  grep -oE '\([_a-zA-Z0-9@]+\)$' | tr -d '()' | sed -E 's/^_imp__//; s/^_//; s/@[0-9]+$//' |
  grep -xE "($maths)[fl]?" | sort -u | tr '\n' ' ' || true)
[ -z "$linked" ] || fail "links the runtime's maths functions: $linked"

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
echo "runtime maths linked in: none"
