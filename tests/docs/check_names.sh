#!/usr/bin/env bash
# Every file, folder, function, type and header that docs/architecture.md and
# the READMEs name in backquotes is in the tree:
#   a name with a slash   is a file or folder (from the top, or beside the document);
#   a file name alone     is the name of a file of the tree (foo.h, bar.cpp);
#   an identifier         is a word of the sources; A::b is a b of A (in a file that
#                         defines A, or written A::b).
# Paths of the machine and of the build (/usr/..., ~/..., $VAR/..., build/...,
# <placeholders>) and all-capital names (variables) are not checked.
#   check_names.sh SOURCE_DIR
set -uo pipefail
root=$1
cd "$root" || exit 2

# git lists the files only where SOURCE_DIR is the top of a work tree: an
# unpacked tarball inside another work tree (a package build) is walked.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  mapfile -t documents < <(git ls-files 'docs/architecture.md' 'README.md' '*/README.md')
  mapfile -t sources < <(git ls-files '*.h' '*.cpp')
  mapfile -t tracked < <(git ls-files)
else
  mapfile -t documents < <(find . -name README.md -not -path './build*' -not -path './obj-*' -printf '%P\n')
  mapfile -t sources < <(find . \( -name '*.h' -o -name '*.cpp' \) -not -path './build*' -not -path './obj-*' -printf '%P\n')
  mapfile -t tracked < <(find . -type f -not -path './build*' -not -path './obj-*' -printf '%P\n')
fi
[[ -e docs/architecture.md ]] && documents+=(docs/architecture.md)
# Target names, test names and RPM tags are words of the build files.
mapfile -t build_files < <(printf '%s\n' "${tracked[@]}" | grep -E '(CMakeLists\.txt|\.cmake|\.rpmbuild)$')

declare -A basenames=()
for f in "${tracked[@]}"; do basenames[${f##*/}]=1; done

failures=0
missing() {
  echo "$1: \`$2\` $3"
  failures=$((failures + 1))
}

# The words of the sources and the build files, comments left out.
words=$(mktemp)
trap 'rm -f "$words"' EXIT
sed 's|//.*||' "${sources[@]}" >"$words"
sed 's|#.*||' "${build_files[@]}" >>"$words"
in_sources() { grep -qw -- "$1" "$words"; }

# b is a member of A: written A::b, or a word (outside comments) of a file that defines A.
member_of() {
  local owner=$1 member=$2 f
  grep -qF -- "$owner::$member" "${sources[@]}" && return 0
  while IFS= read -r f; do
    grep -qw -- "$member" < <(sed 's|//.*||' "$f") && return 0
  done < <(grep -lE "(class|struct|namespace|enum class) $owner\\b" "${sources[@]}")
  return 1
}

# A path of the tree: from the top, beside the document, or the end of a tracked path.
# (Here-strings, not pipes: under pipefail a grep -q that stops early would
# fail the pipe when the writer gets SIGPIPE.)
tracked_paths=$(printf '/%s\n' "${tracked[@]}")
in_tree() {
  local path=$1 here=$2
  [[ -e $path || -e $here/$path ]] && return 0
  grep -qF -- "/$path/" <<<"$tracked_paths" && return 0
  grep -qE -- "/${path//./\\.}\$" <<<"$tracked_paths"
}

check_name() {
  local doc=$1 name=$2 here
  here=$(dirname "$doc")
  case $name in
    /* | ~* | \$* | -* | *'<'* | *'*'* | build* | dist/* | http* | *' '* | .*) return ;;
  esac
  if [[ $name == */* ]]; then
    # The upstream tarball leaves the Debian packaging out.
    [[ $name == debian/* && ! -d debian ]] && return
    # A placeholder in capitals (LANG, DIR) makes it a pattern, not a path.
    [[ /$name/ =~ /[A-Z]+[/.] ]] && return
    in_tree "${name%/}" "$here" || missing "$doc" "$name" "is not in the tree"
    return
  fi
  if [[ $name =~ \.(h|cpp|cmake|md|sh)$ ]]; then
    [[ -n ${basenames[$name]:-} ]] || missing "$doc" "$name" "is no file of the tree"
    return
  fi
  # An identifier, perhaps qualified, with its call or template arguments left out.
  local id=${name%%(*}
  id=${id%%<*}
  [[ $id =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$ ]] || return
  [[ $id =~ ^[A-Z0-9_]+$ ]] && return  # a variable or a constant of the system
  id=${id#tavo::}
  [[ $id == std::* ]] && return
  if [[ $id == *::* ]]; then
    local member=${id##*::} owner=${id%::*}
    owner=${owner##*::}
    member_of "$owner" "$member" || missing "$doc" "$name" "is no member of $owner in the sources"
    return
  fi
  # Plain lower-case words are often words of the text; names have a capital or an underscore.
  [[ $id =~ [A-Z_] ]] || return
  in_sources "$id" || missing "$doc" "$name" "is no word of the sources"
}

for doc in $(printf '%s\n' "${documents[@]}" | sort -u); do
  # The backquoted names outside code blocks.
  while IFS= read -r name; do
    check_name "$doc" "$name"
  done < <(awk '/^```/ { block = !block; next } !block' "$doc" | grep -o '`[^`]*`' | tr -d '`')
done

# A folder's README with a table of headers lists every header of the folder.
for doc in $(printf '%s\n' "${documents[@]}" | sort -u); do
  [[ $doc == */README.md ]] || continue
  grep -q '| Header |' "$doc" || continue
  for header in "$(dirname "$doc")"/*.h; do
    grep -qF -- "\`${header##*/}\`" "$doc" || missing "$doc" "${header##*/}" "is a header of the folder the table leaves out"
  done
done

# Every picture the documents show is in docs/screenshots and has its screen
# in sources.txt, so that scripts/screenshots --docs takes it anew.
sources=docs/screenshots/sources.txt
if [[ -f $sources ]]; then
  listed=$(grep -v '^#' "$sources" | awk 'NF { print $1 }')
  while IFS= read -r picture; do
    [[ -f docs/screenshots/$picture ]] || missing "$sources" "$picture" "is not in docs/screenshots"
  done <<<"$listed"
  while IFS= read -r picture; do
    grep -qxF -- "$picture" <<<"$listed" || missing "docs" "screenshots/$picture" "has no screen in $sources"
  done < <(grep -ohE 'screenshots/[A-Za-z0-9_.-]+\.png' README.md docs/*.md | sed 's|.*/||' | sort -u)
fi

if ((failures)); then
  echo "$failures names of the documents are not in the tree"
  exit 1
fi
echo "every name of ${#documents[@]} documents is in the tree"
