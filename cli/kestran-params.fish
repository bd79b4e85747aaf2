# Fish completion for kestran-params: commands, their options, profile
# numbers and folders (fish quotes the folder chosen itself).
set -l commands profile write show eject batch
complete -c kestran-params -f

complete -c kestran-params -n "not __fish_seen_subcommand_from $commands" -a profile -d 'print the service name, TS ID and Service ID of profile N'
complete -c kestran-params -n "not __fish_seen_subcommand_from $commands" -a write -d 'write the three files to the root of the drive holding FOLDER'
complete -c kestran-params -n "not __fish_seen_subcommand_from $commands" -a show -d 'show what the modulator will read from the drive holding FOLDER'
complete -c kestran-params -n "not __fish_seen_subcommand_from $commands" -a eject -d 'eject the drive holding FOLDER'
complete -c kestran-params -n "not __fish_seen_subcommand_from $commands" -a batch -d 'prepare one stick per modulator, one after another'
complete -c kestran-params -n "not __fish_seen_subcommand_from $commands" -l version -d 'output version information and exit'
complete -c kestran-params -s h -l help -d 'display this help and exit'

complete -c kestran-params -n "__fish_seen_subcommand_from $commands" -s j -l json -d 'print the result as one line of JSON'
complete -c kestran-params -n "__fish_seen_subcommand_from profile" -a "(seq 1 99)"
complete -c kestran-params -n "__fish_seen_subcommand_from write" -s p -l profile -x -a "(seq 1 99)" -d 'start from the values of profile N'
complete -c kestran-params -n "__fish_seen_subcommand_from write" -s n -l name -x -d 'service name (at most 11 characters)'
complete -c kestran-params -n "__fish_seen_subcommand_from write" -s t -l tsid -x -d 'TS ID (1-9999, at most 4 characters)'
complete -c kestran-params -n "__fish_seen_subcommand_from write" -s s -l sid -x -d 'Service ID (1-9999, at most 4 characters)'
complete -c kestran-params -n "__fish_seen_subcommand_from write" -s y -l yes -d 'write to the system disk or a stick that is not FAT32 too'
complete -c kestran-params -n "__fish_seen_subcommand_from write" -s e -l eject -d 'eject the drive once all three files are written'
complete -c kestran-params -n "__fish_seen_subcommand_from write eject" -l verbose -d "with an eject that did not happen, give the system's own words too"
complete -c kestran-params -n "__fish_seen_subcommand_from write show eject" -a "(__fish_complete_directories)"
complete -c kestran-params -n "__fish_seen_subcommand_from batch" -s p -l profiles -x -d 'one set per profile: 1-8, or 1-4,7,9-12'
complete -c kestran-params -n "__fish_seen_subcommand_from batch" -l plan -r -F -d 'the sets of a CSV file from a spreadsheet'
complete -c kestran-params -n "__fish_seen_subcommand_from batch" -s y -l yes -d 'write to sticks that are not FAT32 too'
complete -c kestran-params -n "__fish_seen_subcommand_from batch" -s r -l record -r -F -d 'append one CSV line per stick to FILE'
