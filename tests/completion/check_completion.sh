#!/usr/bin/env bash
# The bash completion of tavo, run as bash runs it: COMP_WORDS as the line is
# split, then the replies of _tavo. Brands in any case, inside an open quote,
# after an escaped space, and with -C before or after the command.
#   check_completion.sh COMPLETION_FILE TAVO DATA_DIR
set -uo pipefail
completion_file=$1 tavo=$2 data=$3
bash_completion=/usr/share/bash-completion/bash_completion
if [[ ! -r $bash_completion ]]; then
  echo "SKIP: $bash_completion is not installed"
  exit 0
fi
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion_file"

failures=0
# complete LINE: the replies for the line, the cursor at its end, one a line.
complete_line() {
  local line=$1
  # The words as bash splits them for completion: at spaces outside quotes,
  # with quotes and backslashes kept; an open quote stays in the last word.
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=()
  local word="" quote="" c i
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ -z $quote && $c == "\\" ]]; then
      word+=$c${line:i+1:1}
      ((i++))
    elif [[ -z $quote && $c == " " ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      word=""
    else
      if [[ -z $quote && ($c == '"' || $c == "'") ]]; then
        quote=$c
      elif [[ $c == "$quote" ]]; then
        quote=""
      fi
      word+=$c
    fi
  done
  COMP_WORDS+=("$word")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tavo tavo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}"
}

expect() {
  local line=$1 expected=$2 got
  got=$(complete_line "$line" | sort)
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$line' completes to"
    printf '  [%s]\n' "$got"
    echo "  expected [$expected]"
    failures=$((failures + 1))
  fi
}

T=$tavo
expect "$T -C $data models KELSTRON\\ H" "KELSTRON HOME ELECTRONIC"
expect "$T -C $data models \"KELSTRON H" "KELSTRON HOME ELECTRONIC"
expect "$T -C $data models \"kelstron h" "KELSTRON HOME ELECTRONIC"
expect "$T -C $data codes a/v\\ nor" "A/V NORDAVIA"
expect "$T codes -C $data 'a/v nor" "A/V NORDAVIA"
expect "$T -C$data try \"A/V NOR" "A/V NORDAVIA"
expect "$T -C $data models \"ZZZZ" ""
expect "$T -C $data dat" "database"
expect "$T -C $data doctor --j" "--json"

if ((failures)); then
  exit 1
fi
echo "every completion as expected"
