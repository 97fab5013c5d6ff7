#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only
# those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # libraries
  zlib1g-dev nlohmann-json3-dev
  # text: FreeType rasterises, HarfBuzz shapes; Andika is the font (copied into
  # assets/fonts, so the game never reads a system font)
  libfreetype-dev libharfbuzz-dev fonts-sil-andika
  # Ogg Vorbis decoding for sound clips (stb_vorbis, built from source)
  libstb-dev
  # the window: SDL2, OpenGL headers and Mesa's drivers (software rendering on
  # machines without a GPU), libpng for textures and screenshots, ALSA's headers
  # to quiet its error lines where there is no sound card
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libpng-dev libasound2-dev
  # the level creator's designer panel (a development tool, desktop only): Dear
  # ImGui with its SDL2 and OpenGL 3 backends
  libimgui-dev
  # window tests and benchmarks on a virtual display; rsvg-convert for vector
  # art, pngquant for the logo's palette
  xvfb xauth librsvg2-bin pngquant
  # the in-app web view for the maker's pages (optional in the build)
  libwebkit2gtk-4.1-dev
  # tests and benchmarks; sox decodes the shipped music and sounds for the
  # loudness tests (tools/audio/measure.py), which skip without it
  libgtest-dev libgmock-dev libbenchmark-dev sox
  # the format check of ./test
  clang-format
  # fuzzing (clang with its sanitizer runtimes)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
