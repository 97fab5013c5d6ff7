#!/usr/bin/env bash
# Draws the contact sheet of the built loading-screen pictures, for the docs:
# the logo, the default screen and the five difficulties' pictures as thumbnails.
# Usage: scripts/picture-sheet.sh [build folder] [output png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
out=${2:-$root/docs/screenshots/pictures.png}
pictures=$build/generated-assets/Pictures
names=(Logo Loading/Default Loading/Starter Loading/Junior Loading/Expert Loading/Master Loading/Wizard)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# librsvg reads only pictures in or below the sheet's own folder.
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="1336" height="392" viewBox="0 0 1336 392">'
  echo '<rect width="1336" height="392" fill="#3A3644"/>'
  for i in "${!names[@]}"; do
    cp "$pictures/${names[$i]}.png" "$work/$i.png"
    col=$((i % 4)) row=$((i / 4))
    x=$((8 + col * 332)) y=$((8 + row * 192))
    [ "$row" -eq 1 ] && x=$((x + 166))
    echo "<image x=\"$x\" y=\"$y\" width=\"320\" height=\"180\" href=\"$i.png\"/>"
  done
  echo '</svg>'
} >"$work/sheet.svg"
rsvg-convert --output "$out" "$work/sheet.svg"
echo "$out"
