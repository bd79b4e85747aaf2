# Bash completion for kestran-params: commands, their options, profile
# numbers and folders.
_kestran_params() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      profile | write | show) command=${COMP_WORDS[i]}; break ;;
    esac
  done
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "profile write show --help --version" -- "$cur"))
    return
  fi

  case $prev in
    --profile | -p) COMPREPLY=($(compgen -W "$(seq 1 99)" -- "$cur")); return ;;
    --name | -n | --tsid | -t | --sid | -s) return ;;
  esac
  local options
  case $command in
    profile) options="--json --help" ;;
    write) options="--profile --name --tsid --sid --yes --json --help" ;;
    show) options="--json --help" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif [[ $command == profile ]]; then
    COMPREPLY=($(compgen -W "$(seq 1 99)" -- "$cur"))
  else
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$cur"))
  fi
}
complete -F _kestran_params kestran-params
