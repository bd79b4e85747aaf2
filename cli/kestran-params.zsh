#compdef kestran-params
# Zsh completion for kestran-params: commands, their options, profile
# numbers and folders (zsh quotes the folder chosen itself).

_kestran-params() {
  local curcontext=$curcontext state line ret=1
  local -a profiles=({1..99})
  _arguments -C \
    '(- *)'{-h,--help}'[display this help and exit]' \
    '(- *)--version[output version information and exit]' \
    '1:command:->command' \
    '*::argument:->argument' && ret=0

  case $state in
    command)
      local -a commands=(
        'profile:print the service name, TS ID and Service ID of profile N'
        'write:write the three files to the root of the drive holding FOLDER'
        'show:show what the modulator will read from the drive holding FOLDER'
        'eject:eject the drive holding FOLDER'
        'batch:prepare one stick per modulator, one after another'
      )
      _describe -t commands command commands && ret=0
      ;;
    argument)
      local -a common=(
        '(-j --json)'{-j,--json}'[print the result as one line of JSON]'
        '(- *)'{-h,--help}'[display this help and exit]'
      )
      local verbose="--verbose[with an eject that did not happen, give the system's own words too]"
      case $line[1] in
        profile)
          _arguments -s $common "1:profile:(${profiles[*]})" && ret=0
          ;;
        write)
          _arguments -s $common \
            '(-p --profile)'{-p+,--profile=}"[start from the values of profile N]:profile:(${profiles[*]})" \
            '(-n --name)'{-n+,--name=}'[service name (at most 11 characters)]:service name: ' \
            '(-t --tsid)'{-t+,--tsid=}'[TS ID (1-9999, at most 4 characters)]:TS ID: ' \
            '(-s --sid)'{-s+,--sid=}'[Service ID (1-9999, at most 4 characters)]:Service ID: ' \
            '(-y --yes)'{-y,--yes}'[write to the system disk or a stick that is not FAT32 too]' \
            '(-e --eject)'{-e,--eject}'[eject the drive once all three files are written]' \
            "$verbose" \
            '1:folder:_files -/' && ret=0
          ;;
        show)
          _arguments -s $common '1:folder:_files -/' && ret=0
          ;;
        eject)
          _arguments -s $common "$verbose" '1:folder:_files -/' && ret=0
          ;;
        batch)
          _arguments -s $common \
            '(-p --profiles --plan)'{-p+,--profiles=}'[one set per profile: 1-8, or 1-4,7,9-12]:profiles: ' \
            '(-p --profiles)--plan=[the sets of a CSV file from a spreadsheet]:plan:_files' \
            '(-y --yes)'{-y,--yes}'[write to sticks that are not FAT32 too]' \
            '(-r --record)'{-r+,--record=}'[append one CSV line per stick to FILE]:record:_files' && ret=0
          ;;
      esac
      ;;
  esac
  return ret
}

_kestran-params "$@"
