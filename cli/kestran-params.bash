# Bash completion for kestran-params: commands, their options, profile
# numbers and folders. Candidates are read one a line (mapfile), never split
# on blanks or expanded as patterns, so a stick labelled "USB DISK" or a
# folder named "*" is one candidate; `compopt -o filenames` lets bash quote
# the chosen folder and add its slash.
_kestran_params() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      profile | write | show | eject | batch) command=${COMP_WORDS[i]}; break ;;
    esac
  done
  COMPREPLY=()
  if [[ -z $command ]]; then
    mapfile -t COMPREPLY < <(compgen -W "profile write show eject batch --help --version" -- "$cur")
    return
  fi

  if [[ $command == batch ]]; then
    case $prev in
      --profiles | -p) return ;;
      --plan | --record | -r)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    esac
    # No operand: the sets come from the options.
    mapfile -t COMPREPLY < <(compgen -W "--profiles --plan --yes --record --json --help" -- "$cur")
    return
  fi

  case $prev in
    --profile | -p) mapfile -t COMPREPLY < <(compgen -W "$(seq 1 99)" -- "$cur"); return ;;
    --name | -n | --tsid | -t | --sid | -s) return ;;
  esac
  local options
  case $command in
    profile) options="--json --help" ;;
    write) options="--profile --name --tsid --sid --yes --eject --json --verbose --help" ;;
    show) options="--json --help" ;;
    eject) options="--json --verbose --help" ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [[ $command == profile ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(seq 1 99)" -- "$cur")
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
  fi
}
complete -F _kestran_params kestran-params
