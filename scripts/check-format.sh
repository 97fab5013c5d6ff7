#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file is not as clang-format would
# write it with the committed .clang-format. `scripts/check-format.sh --fix`
# rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = "--fix" ] && fix=1

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$fix" -eq 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format run for the whole tree; its warnings name file, line and column.
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "Not formatted as .clang-format says (scripts/check-format.sh --fix mends them):"
  grep -oE '^[^:]+\.(cpp|h)' <<<"$report" | sort -u | sed 's/^/  /'
  exit 1
fi
