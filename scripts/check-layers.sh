#!/usr/bin/env bash
# Fails, naming each file and include, when an include points against the layers:
# app/ and tools/ -> game/ -> engine/. Inside the engine only the window backend
# (engine/backend/sdl and engine/backend/gl) may see SDL and OpenGL, since only
# its library links them; the game sees no backend at all. Inside game/ the rooms
# form a chain (docs/architecture.md), and each includes only the rooms below it.
# Usage: scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

window_header='^(SDL[^/]*\.h|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/)'

# game/'s rooms from the bottom up.
game_rooms=(state audio widgets flow puzzle input ui scenes creator)
declare -A room_rank
for i in "${!game_rooms[@]}"; do room_rank[${game_rooms[$i]}]=$i; done

# Sets `path` to the tree path an include reaches, empty for a header from outside
# the tree. Quoted includes are looked up beside the including file first, as the
# compiler does, so a relative path cannot slip past. (Functions set variables
# rather than print, so that the loop forks no subshell per include.)
reached() {
  local file=$1 quote=$2 header=$3
  path=
  if [ "$quote" = '"' ] && [ -e "${file%/*}/$header" ]; then
    path=$(realpath -m --relative-to=. "${file%/*}/$header")
  elif [ -e "$header" ]; then
    case $header in
      *..* | ./*) path=$(realpath -m --relative-to=. "$header") ;;
      *) path=$header ;;
    esac
  fi
}

# Sets `why` when a file in one of game/'s rooms includes a room above it, or when
# either side lies outside the rooms of the chain.
room_violation() {
  local from=${file#game/} to=${path#game/}
  from=${from%%/*} to=${to%%/*}
  [ "$from" = "$to" ] && return
  local room
  for room in "$from" "$to"; do
    if [ -z "${room_rank[$room]+set}" ]; then
      why="game/$room is not one of game/'s rooms (${game_rooms[*]})"
      return
    fi
  done
  if [ "${room_rank[$to]}" -gt "${room_rank[$from]}" ]; then
    local below=${game_rooms[*]:0:${room_rank[$from]}}
    why="game/$from may include only the rooms below it (${below:-none}), not game/$to"
  fi
}

# Sets `why` to the reason the file may not include the header, empty when it may.
violation() {
  local file=$1 header=$2
  why=
  case $file in
    engine/*)
      case $path in
        game/* | app/* | tools/*) why="engine/ must not include game/, app/ or tools/"; return ;;
      esac
      case $file in
        engine/backend/sdl/* | engine/backend/gl/*) return ;;
      esac
      case $path in
        engine/backend/sdl/* | engine/backend/gl/*)
          why="only engine/backend/sdl and engine/backend/gl may include the window backend"; return ;;
      esac
      if [ -z "$path" ] && [[ $header =~ $window_header ]]; then
        why="only engine/backend/sdl and engine/backend/gl may include SDL or OpenGL headers"
      fi
      ;;
    game/*)
      case $path in
        app/* | tools/*) why="game/ must not include app/ or tools/"; return ;;
        engine/backend/*) why="game/ must not include engine/backend/"; return ;;
        game/*) room_violation; return ;;
      esac
      if [ -z "$path" ] && [[ $header =~ $window_header ]]; then
        why="game/ must not include SDL or OpenGL headers"
      fi
      ;;
  esac
}

include_line='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
found=0
while IFS= read -r hit; do
  [[ $hit =~ $include_line ]] || continue
  file=${BASH_REMATCH[1]} line=${BASH_REMATCH[2]} quote=${BASH_REMATCH[3]} header=${BASH_REMATCH[4]}
  reached "$file" "$quote" "$header"
  violation "$file" "$header"
  if [ -n "$why" ]; then
    echo "$file:$line: includes $header: $why"
    found=$((found + 1))
  fi
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
           --include='*.inl' '^[[:space:]]*#[[:space:]]*include' engine game)

if [ "$found" -gt 0 ]; then
  echo "check-layers: $found include(s) against the layers"
  exit 1
fi
echo "check-layers: engine/ and game/ include only what their layers allow, and game/'s rooms only those below them"
