#!/usr/bin/env bash
# Runs the bash completion of both programs against the built ones in a throw-away home:
# the ids offered after `remove` are exactly the placed widgets (none while nothing is
# placed), and velloquin-widgets completes its two commands and the kinds after reload.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
host=$1  # the built VelloquinWidgets
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
source "$here/VelloquinWidgets.bash"
source "$here/velloquin-widgets.bash"
status=0

# Completes the words (the last one being typed) and prints the offers sorted, one a line.
offers() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}
expect() {
  local what=$1 expected=$2 got=$3
  [[ $got == "$expected" ]] || { echo "$what: expected [$expected], got [$got]"; status=1; }
}

expect "ids with nothing placed" "" "$(offers _VelloquinWidgets "$host" remove "")"
id=$("$host" add VelloquinHeute --family small)
expect "ids with one placed" "$id" "$(offers _VelloquinWidgets "$host" remove "")"
expect "commands of velloquin-widgets" $'installed\nreload' "$(offers _velloquin_widgets velloquin-widgets "")"
expect "kinds after reload" $'VelloquinLernen' "$(offers _velloquin_widgets velloquin-widgets reload VelloquinL)"
expect "nothing after installed" "" "$(offers _velloquin_widgets velloquin-widgets installed "")"
exit $status
