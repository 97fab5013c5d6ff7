#!/usr/bin/env bash
# Builds FreeType and HarfBuzz for WebAssembly, static, from Debian's source
# packages of the main archive, into PREFIX (the web build's library cache).
# Run it inside an emscripten environment (emcmake on the PATH). Nothing is
# fetched but what `apt-get source` serves; a deb-src entry for the main archive
# is added when there is none, as the web setup does.
# Usage: web-deps-text.sh PREFIX [WORK-DIR]   (WORK-DIR defaults to a temp folder
# that is removed afterwards)
set -euo pipefail

prefix=${1:?usage: web-deps-text.sh PREFIX [WORK-DIR]}
prefix=$(mkdir -p "$prefix" && cd "$prefix" && pwd)
if [ $# -ge 2 ]; then
  work=$2
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/brackenfold-web-text.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
jobs=$(nproc)
command -v emcmake >/dev/null || { echo "web-deps-text: emcmake is not on the PATH" >&2; exit 1; }
# emcc's link step needs acorn from Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

ensure_source_list() {
  [ -n "$(apt-cache showsrc --only-source freetype 2>/dev/null)" ] && return 0
  local list=/etc/apt/sources.list.d/brackenfold-web-src.sources
  local as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  echo "web-deps-text: adding a deb-src entry for the main archive ($list)" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    "${as_root[@]}" tee "$list" >/dev/null
  "${as_root[@]}" apt-get update -q >&2
}

fetch() {  # unpacks one source package into $work and prints its folder
  local name=$1
  rm -rf "$work/src-$name" && mkdir "$work/src-$name"
  (cd "$work/src-$name" && apt-get source -q --only-source "$name" >"$work/fetch-$name.log" 2>&1) || {
    cat "$work/fetch-$name.log" >&2
    return 1
  }
  find "$work/src-$name" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build() {  # configures, builds and installs one CMake project; shows its log's end on failure
  local name=$1 src=$2
  shift 2
  local log="$work/$name.log"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1 &&
    cmake --build "$work/build-$name" -j"$jobs" --target install >>"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    return 1
  }
}

ensure_source_list

# The text module only needs outlines rendered from TrueType bytes in memory:
# no compressed fonts, no colour bitmaps, no FreeType-side shaping.
build freetype "$(fetch freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# HarfBuzz shapes with its own OpenType tables, so it needs none of FreeType,
# GLib or ICU, and no threads in the browser.
build harfbuzz "$(fetch harfbuzz)" \
  -DHB_HAVE_FREETYPE=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-DHB_NO_MT
