#!/usr/bin/env bash
# Checks every #include of the engine and the game against the allowed-dependency table in
# docs/ARCHITECTURE.md (the rows between the "layering" markers): an engine folder may
# include only itself and the folders its row names, the engine never includes the game,
# and every engine folder has a row. Game rows work alike with names relative to game/;
# a game file belongs to the longest row that holds its folder (game/battle/towers to
# game/battle, game/battle/hud to its own row), and the game may include any engine
# folder. Exceptions name a single file and a folder ("- `engine/base/X.cpp` may include
# `engine/scene`"). Prints one line per offending include and fails.
#   scripts/check-layering.sh [repository root]
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
doc="$root/docs/ARCHITECTURE.md"
[[ -f $doc ]] || { echo "check-layering: no $doc" >&2; exit 2; }

declare -A allowed=()
declare -A gallowed=()
declare -A excepted=()
in_table=0
while IFS= read -r line; do
  case $line in
    *'<!-- layering:begin -->'*) in_table=1; continue ;;
    *'<!-- layering:end -->'*) in_table=0; continue ;;
  esac
  (( in_table )) || continue
  # | `engine/ui` | base, scene, content, display, input |
  if [[ $line =~ ^\|[[:space:]]*\`engine/([a-z_]+)\`[[:space:]]*\|([^|]*)\| ]]; then
    folder=${BASH_REMATCH[1]}
    list=${BASH_REMATCH[2]//,/ }
    allowed[$folder]=" $(echo $list | tr -d '—-') "
  elif [[ $line =~ ^\|[[:space:]]*\`game/([a-z_/]+)\`[[:space:]]*\|([^|]*)\| ]]; then
    folder=${BASH_REMATCH[1]}
    list=${BASH_REMATCH[2]//,/ }
    gallowed[$folder]=" $(echo $list | tr -d '—') "
  elif [[ $line =~ ^-[[:space:]]*\`(engine/[^\`]+)\`[[:space:]]+may[[:space:]]+include[[:space:]]+\`engine/([a-z_]+)\` ]]; then
    excepted[${BASH_REMATCH[1]}]+=" ${BASH_REMATCH[2]} "
  fi
done < "$doc"
(( ${#allowed[@]} > 0 )) || { echo "check-layering: no layering table in $doc" >&2; exit 2; }

status=0
report() { echo "$1: $2"; status=1; }

cd "$root"
while IFS= read -r file; do
  folder=${file#engine/}
  folder=${folder%%/*}
  if [[ -z ${allowed[$folder]+set} ]]; then
    report "$file" "engine/$folder has no row in the layering table of docs/ARCHITECTURE.md"
    continue
  fi
  while IFS= read -r target; do
    case $target in
      game/* | app/* | tools/* | tests/* | bench/*) report "$file" "the engine includes \"$target\"" ;;
      engine/*)
        to=${target#engine/}
        to=${to%%/*}
        if [[ $to != "$folder" && ${allowed[$folder]} != *" $to "* && ${excepted[$file]:-} != *" $to "* ]]; then
          may=$(echo ${allowed[$folder]})
          report "$file" "engine/$folder may not include \"$target\" (allowed: ${may:-nothing})"
        fi
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find engine -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# The game row a path of game/ belongs to: the longest row that holds its folder.
game_row() {
  local dir=${1#game/}
  dir=${dir%/*}
  while [[ -n $dir ]]; do
    [[ -n ${gallowed[$dir]+set} ]] && { echo "$dir"; return; }
    [[ $dir == */* ]] || break
    dir=${dir%/*}
  done
}

while IFS= read -r file; do
  from=$(game_row "$file")
  if [[ -z $from ]]; then
    report "$file" "$(dirname "$file") has no row in the layering table of docs/ARCHITECTURE.md"
    continue
  fi
  while IFS= read -r target; do
    case $target in
      app/* | tools/* | tests/* | bench/*) report "$file" "the game includes \"$target\"" ;;
      game/*)
        to=$(game_row "$target")
        if [[ -n $to && $to != "$from" && ${gallowed[$from]} != *" $to "* ]]; then
          may=$(echo ${gallowed[$from]})
          report "$file" "game/$from may not include \"$target\" (allowed: ${may:-nothing})"
        fi
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find game -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

exit $status
