#!/usr/bin/env bash
# Sets up the web build on top of scripts/setup.sh: installs emscripten, node and
# chromium from Debian, builds the C libraries for WebAssembly into a cache
# folder outside the checkout (keyed by the versions, so a second run is
# instant), and installs the browser test's driver (playwright-core, from npm,
# as locked in tests/web/package-lock.json; it downloads no browser) beside it.
# Prints the two folders as shell lines for eval:
#   eval "$(scripts/setup-web.sh)"   sets BRACKENFOLD_WEB_DEPS and BRACKENFOLD_WEB_NODE_MODULES
# BRACKENFOLD_WEB_CACHE overrides where the cache lives.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

packages=(emscripten nodejs chromium dpkg-dev)
# npm comes with some builds of nodejs; Debian's own is a package of its own.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -q >&2
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

# The C libraries are built from Debian's source packages of the main archive.
src_list=/etc/apt/sources.list.d/brackenfold-web-src.sources
if ! apt-cache showsrc zlib >/dev/null 2>&1 || [ -z "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
  echo "setup-web: adding a deb-src entry for the main archive ($src_list)" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    "${as_root[@]}" tee "$src_list" >/dev/null
  "${as_root[@]}" apt-get update -q >&2
fi

source_version() { apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n 1; }
key=$(
  {
    dpkg-query -W -f='${Version}\n' emscripten libgtest-dev nlohmann-json3-dev
    for s in zlib libpng1.6 libsdl2 freetype harfbuzz; do echo "$s $(source_version "$s")"; done
    cat scripts/web/build-deps.sh
  } | sha256sum | cut -c1-16
)
cache_root=${BRACKENFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brackenfold-web}
prefix="$cache_root/deps-$key"

if [ ! -f "$prefix/.complete" ]; then
  echo "setup-web: building the web libraries into $prefix (a few minutes, once)" >&2
  work=$(mktemp -d "${TMPDIR:-/tmp}/brackenfold-web-deps.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # The libraries' CMake and pkg-config files name the folder, so they are built
  # in place; only a finished build gets the mark.
  rm -rf "$prefix"
  # emcc's link step needs acorn from Debian's node modules.
  NODE_PATH=/usr/share/nodejs scripts/web/build-deps.sh "$prefix" "$work" >&2
  touch "$prefix/.complete"
fi

# The browser test's driver. PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD: it drives Debian's chromium.
lock=tests/web/package-lock.json
modules="$cache_root/npm-$(cat tests/web/package.json "$lock" | sha256sum | cut -c1-16)"
if [ ! -f "$modules/.complete" ]; then
  echo "setup-web: installing the browser test's driver into $modules" >&2
  rm -rf "$modules" && mkdir -p "$modules"
  cp tests/web/package.json "$lock" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund >&2)
  touch "$modules/.complete"
fi

printf 'export BRACKENFOLD_WEB_DEPS=%q\n' "$prefix"
printf 'export BRACKENFOLD_WEB_NODE_MODULES=%q\n' "$modules/node_modules"
