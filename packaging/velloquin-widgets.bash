# bash completion for velloquin-widgets
_velloquin_widgets() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  if ((COMP_CWORD == 1)); then
    COMPREPLY=($(compgen -W "reload installed" -- "$cur"))
  elif [[ ${COMP_WORDS[1]} == reload ]]; then
    # The kinds the tool knows; any other beginning with Velloquin is passed on too.
    COMPREPLY=($(compgen -W "VelloquinHeute VelloquinToDos VelloquinWeiter VelloquinKalender VelloquinProjekte
                             VelloquinLernen VelloquinNotiz VelloquinArbeiten VelloquinZitat" -- "$cur"))
  else
    COMPREPLY=()
  fi
}
complete -F _velloquin_widgets velloquin-widgets
