#!/usr/bin/env bash
# Checks that the DLL exports exactly the three plain names and imports system DLLs only.
set -euo pipefail
dll="$1"
dump=$(i686-w64-mingw32-objdump -p "$dll")

exports=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | tail -n +2 | grep -oE '\] [^ ]+$' | cut -c3- | sort | tr '\n' ' ')
if [ "$exports" != "LoadEffect UnLoadEffect ZKQAVSDefProps " ]; then
  echo "unexpected exports: $exports" >&2
  exit 1
fi

imports=$(echo "$dump" | grep 'DLL Name:' | awk '{print $3}' | sort -u | tr '\n' ' ')
for import in $imports; do
  case "${import,,}" in
    kernel32.dll | msvcrt.dll | user32.dll | ntdll.dll) ;;
    *) echo "unexpected import: $import" >&2; exit 1 ;;
  esac
done
echo "exports: $exports"
echo "imports: $imports"
