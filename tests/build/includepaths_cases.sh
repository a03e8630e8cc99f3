#!/usr/bin/env bash
# The include check (includepaths.cmake) on small trees: every include that
# leaves its include root is named, in a program folder, a test or a tool,
# quoted or angled; the includes the layers allow pass.
#
# Usage: includepaths_cases.sh <cmake> <includepaths.cmake>
set -euo pipefail
cmake=$1
check=$2
test_name=includepaths_cases
. "$(dirname "$0")/scratch.sh"

# file | include line | refused (1) or passed (0)
cases=(
  'core/state.cpp|#include "core/../link/session.h"|1'
  'core/state.cpp|#include <core/../link/session.h>|1'
  'core/state.cpp|#include "../link/session.h"|1'
  'core/state.h|  #  include "core/../link/session.h"|1'
  'core/other.cpp|#include<core/../link/session.h>|1'
  'core/next.h|#include_next <link/..>|1'
  'core/import.cpp|#import "core/../link/session.h"|1'
  'core/root.cpp|#include "/src/link/session.h"|1'
  'core/macro.cpp|#include KT36_HEADER|1'
  'core/comment.cpp|#/**/include "../link/session.h"|1'
  'core/comments.cpp| /* a */ # /* b */ include /* c */ <core/../link/session.h>|1'
  'core/digraph.cpp|%:include "../link/session.h"|1'
  'core/digraphs.cpp|%: include_next <core/../link/session.h>|1'
  'tests/core/state_test.cpp|#include "../../link/session.h"|1'
  'tools/radiosim/radiosim.cpp|#include "tools/../link/session.h"|1'
  'core/state.cpp|#include "core/state.h"|0'
  'core/state.cpp|#include <QString>|0'
  'core/state.cpp|#include "link/a..b.h"|0'
  'core/state.cpp|// #include "../link/session.h"|0'
  'core/state.cpp|#include "core/state.h" // not "../link/session.h"|0'
  'core/state.cpp|#/**/include "core/state.h" /* not "../link/session.h" */|0'
  'core/state.cpp|#define KT36_TEXT "../link/session.h"|0'
  'core/state.cpp|#includes "../link/session.h"|0'
  'build/CMakeCache.txt|# a build tree: none of the tree'"'"'s files|0'
  'build/core/state.cpp|#include "core/../link/session.h"|0'
)

plant() { # tree file line
  mkdir -p "$(dirname "$1/$2")"
  printf '%s\n' "$3" >>"$1/$2"
}

# All the includes that pass, in one tree: the check passes.
passing=$work/passing
for c in "${cases[@]}"; do
  IFS='|' read -r file line refused <<<"$c"
  [ "$refused" = 0 ] && plant "$passing" "$file" "$line"
done
"$cmake" -D SOURCE_DIR="$passing" -P "$check" >"$work/passing.log" 2>&1 ||
  { cat "$work/passing.log" >&2; fail "includes the layers allow are refused"; }

# Each refused include alone beside them: the check fails and names it.
for c in "${cases[@]}"; do
  IFS='|' read -r file line refused <<<"$c"
  [ "$refused" = 1 ] || continue
  tree=$work/tree
  rm -rf "$tree"
  cp -r "$passing" "$tree"
  plant "$tree" "$file" "$line"
  if "$cmake" -D SOURCE_DIR="$tree" -P "$check" >"$work/case.log" 2>&1; then
    fail "$file: '$line' passes"
  fi
  grep -qF "$file: $line" "$work/case.log" ||
    { cat "$work/case.log" >&2; fail "$file: '$line' fails without being named"; }
done
# A directive over lines joined by a backslash is read as the compiler joins
# them, and shown joined.
tree=$work/tree
rm -rf "$tree"
cp -r "$passing" "$tree"
printf '#\\\ninclude "../link/session.h"\n' >"$tree/core/joined.cpp"
if "$cmake" -D SOURCE_DIR="$tree" -P "$check" >"$work/case.log" 2>&1; then
  fail "core/joined.cpp: an include over two joined lines passes"
fi
grep -qF 'core/joined.cpp: #include "../link/session.h"' "$work/case.log" ||
  { cat "$work/case.log" >&2; fail "core/joined.cpp: an include over two joined lines is not named"; }
echo "$test_name: every include that leaves its root is named"
