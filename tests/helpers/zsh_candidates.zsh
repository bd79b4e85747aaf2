# Prints, one a line, the candidates zsh's completion offers for a command
# line: zsh -f zsh_candidates.zsh COMPLETION_FILE 'kestran-params show '
# An interactive zsh in a pseudo-terminal (zpty) gets the line and a Tab;
# compadd, wrapped, writes each candidate it is given to a file, and the end
# of the completion writes a mark after them.
zmodload zsh/zpty || exit 3
completion=$1 line=$2
out=$(mktemp) || exit 3
# compinit finds a completion by its file name: _ and the program's name.
functions_folder=$(mktemp -d) || exit 3
cp -- $completion $functions_folder/_${${line%% *}} || exit 3
trap 'zpty -d complete 2>/dev/null; rm -rf $out $functions_folder' EXIT

zpty complete zsh -f -i
zpty -w complete "PS1=''; fpath=(${(q)functions_folder} \$fpath); autoload -U compinit; compinit -u -D"
zpty -w complete "zstyle ':completion:*' list-prompt ''; zstyle ':completion:*' menu no; LISTMAX=100000"
zpty -w complete "compadd() { local -a hits; if (( \${@[(I)-[OAD]]} )); then builtin compadd \"\$@\"; return; fi;
  builtin compadd -A hits \"\$@\"; (( \$#hits )) && print -rl -- \$hits >> ${(q)out}; builtin compadd \"\$@\"; }"
zpty -w complete "comppostfuncs=(_candidates_done); _candidates_done() { print -r -- '<done>' >> ${(q)out}; }"
zpty -w -n complete "$line"$'\t'

for i in {1..100}; do
  grep -qx '<done>' $out 2>/dev/null && break
  sleep 0.1
done
grep -qx '<done>' $out || exit 4
grep -vx '<done>' $out | sort -u
