#!/usr/bin/env bash
# Fails unless the executable carries the engine's own Ogg Vorbis decoder and
# needs no shared libstb: one stb, the one the engine builds.
# Usage: tests/scripts/check_own_stb.sh EXECUTABLE
set -euo pipefail
binary=$1

needed=$(readelf -d "$binary" | awk '/\(NEEDED\)/ {print $NF}')
if grep -q 'libstb' <<<"$needed"; then
  echo "$binary needs the shared libstb:" >&2
  grep 'libstb' <<<"$needed" >&2
  exit 1
fi
defined=$(nm --defined-only "$binary")
if ! grep -qw 'stb_vorbis_open_memory' <<<"$defined"; then
  echo "$binary does not carry its own Ogg Vorbis decoder (stb_vorbis_open_memory)" >&2
  exit 1
fi
echo "$binary: no libstb; its own Ogg Vorbis decoder"
