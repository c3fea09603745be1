# bash completion for VelloquinWidgets
_VelloquinWidgets() {
  local cur prev words cword
  _init_completion 2>/dev/null || {
    cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD
  }
  local commands="widgets render timeline gallery perform tap choices resolve add edit remove installed host desktop"
  if ((cword == 1)); then
    COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
    return
  fi
  local command=${words[1]}
  case $prev in
    --family) COMPREPLY=($(compgen -W "small medium large extraLarge" -- "$cur")); return ;;
    --scheme) COMPREPLY=($(compgen -W "light dark auto" -- "$cur")); return ;;
    --mode) COMPREPLY=($(compgen -W "full accented vibrant" -- "$cur")); return ;;
    --out) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --now | --scale | --entry | --x | --y | --set) return ;;
  esac
  # The help of a command lists its options and, indented, the names it takes.
  local help
  help=$("${words[0]}" "$command" --help 2>/dev/null) || return
  local options names
  options=$(grep -oE -- '--[a-zA-Z]+' <<<"$help" | sort -u)
  names=$(grep -E '^  [A-Za-z][A-Za-z0-9]*$' <<<"$help" | tr -d ' ')
  if [[ $command == edit || $command == remove ]] && ((cword == 2)); then
    # The ids from the JSON list (one member a line, the entries' own at four spaces), so
    # that the text for an empty list never reads as an id.
    names=$("${words[0]}" installed --json 2>/dev/null | sed -nE 's/^    "id": "([^"\\]*)",?$/\1/p')
  fi
  COMPREPLY=($(compgen -W "$options $names" -- "$cur"))
}
complete -F _VelloquinWidgets VelloquinWidgets
