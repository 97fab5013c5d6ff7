#!/usr/bin/env bash
# Builds the C libraries the web build links (zlib, libpng, SDL2, FreeType, HarfBuzz,
# GoogleTest) with
# emscripten from Debian's source packages, and stages nlohmann-json's headers,
# into PREFIX. emscripten's own ports would download them; this builds them offline
# from what apt serves. Usage: build-deps.sh PREFIX SOURCE-DIR
# The versions are whatever `apt-get source` gives for the main archive; the caller
# keys PREFIX by them, so that a finished PREFIX is never built again.
set -euo pipefail

prefix=$1
work=$2
jobs=$(nproc)
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

mkdir -p "$work" "$prefix"
cd "$work"

fetch() {  # unpacks one source package into $work and prints its folder
  local name=$1
  rm -rf "src-$name" && mkdir "src-$name"
  (cd "src-$name" && apt-get source -q --only-source "$name" >../"fetch-$name.log" 2>&1) || {
    cat "fetch-$name.log" >&2
    return 1
  }
  find "$work/src-$name" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# zlib's CMake build wants win32/zlib1.rc, which the Debian source leaves out.
src=$(fetch zlib)
(cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a && emmake make install) \
  >zlib.log 2>&1 || { tail -n 40 zlib.log >&2; exit 1; }

src=$(fetch libpng1.6)
emcmake cmake -S "$src" -B build-png -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DZLIB_ROOT="$prefix" \
  -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF >png.log 2>&1 &&
  cmake --build build-png --target install >>png.log 2>&1 || { tail -n 40 png.log >&2; exit 1; }

# SDL2 for the browser window; its configure checks take a few minutes.
src=$(fetch libsdl2)
emcmake cmake -S "$src" -B build-sdl -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >sdl.log 2>&1 &&
  cmake --build build-sdl --target install >>sdl.log 2>&1 || { tail -n 40 sdl.log >&2; exit 1; }

# The text module only needs outlines rendered from TrueType bytes in memory: no
# colour bitmaps, no FreeType-side shaping. FreeType's gzip reader takes the zlib
# above; left without one, it builds a copy of its own whose symbols clash with it.
src=$(fetch freetype)
emcmake cmake -S "$src" -B build-freetype -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DZLIB_ROOT="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >freetype.log 2>&1 &&
  cmake --build build-freetype --target install >>freetype.log 2>&1 || { tail -n 40 freetype.log >&2; exit 1; }

# HarfBuzz shapes with its own OpenType tables, so it needs none of FreeType,
# GLib or ICU, and no threads in the browser.
src=$(fetch harfbuzz)
emcmake cmake -S "$src" -B build-harfbuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-DHB_NO_MT >harfbuzz.log 2>&1 &&
  cmake --build build-harfbuzz --target install >>harfbuzz.log 2>&1 || { tail -n 40 harfbuzz.log >&2; exit 1; }

# GoogleTest from the sources that libgtest-dev ships, so that it matches the native one.
emcmake cmake -S /usr/src/googletest -B build-gtest -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS=-fexceptions -Dgtest_disable_pthreads=ON >gtest.log 2>&1 &&
  cmake --build build-gtest --target install >>gtest.log 2>&1 || { tail -n 40 gtest.log >&2; exit 1; }

# nlohmann-json is headers and a relocatable CMake package: the installed one, staged.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
