#!/usr/bin/env bash
# The layer check on what the compiler read (layer_includes.py), on a small
# tree laid out as the program's (each folder a library kt36_<folder> whose
# include root holds a link to its folder alone) and built with Ninja: every
# spelling that reaches a folder above or beside the including one is named
# with the file that includes it, every symbolic link in the tree's folders is
# refused, and a tree not built, or built before a change, is not passed.
#
# Usage: layers_cases.sh <cmake> <ninja> <python3> <layer_includes.py>
set -euo pipefail
cmake=$1
ninja=$2
python=$3
check=$4
test_name=layers_cases
. "$(dirname "$0")/scratch.sh"

src=$work/src
bin=$work/src/build
reach=(platform=platform core=core,platform link=link,core,platform)

put() { # file text
  mkdir -p "$(dirname "$src/$1")"
  printf '%s\n' "$2" >"$src/$1"
}

put CMakeLists.txt 'cmake_minimum_required(VERSION 3.25)
project(layers_cases LANGUAGES CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
function(folder_library folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(kt36_${folder} STATIC ${srcs})
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(kt36_${folder} PUBLIC ${root})
  target_link_libraries(kt36_${folder} ${ARGN})
endfunction()
folder_library(platform)
folder_library(core PUBLIC kt36_platform)
folder_library(link PUBLIC kt36_core)'
put platform/clock.h '#pragma once
inline int clockTicks() { return 1; }'
put platform/clock.cpp '#include "platform/clock.h"
#include <vector>
int platformTicks() { return clockTicks() + static_cast<int>(std::vector<int>(1).size()); }'
put core/state.h '#pragma once
#include "platform/clock.h"
inline int coreState() { return clockTicks(); }'
put core/state.cpp '#include "state.h"
#include "core/state.h"
int useState() { return coreState(); }'
put link/session.h '#pragma once
#include "core/state.h"
inline int linkSession() { return coreState(); }'
put link/session.cpp '#include "link/session.h"
int useSession() { return linkSession(); }'

run_check() { # log
  "$python" "$check" "$src" "$bin" "$ninja" "${reach[@]}" >"$1" 2>&1
}
build() { # (the folders' files are globbed again as the build starts)
  "$ninja" -C "$bin" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "the small tree does not build"; }
}

# Not built yet: refused.
"$cmake" -S "$src" -B "$bin" -G Ninja -D CMAKE_MAKE_PROGRAM="$ninja" >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; fail "the small tree does not configure"; }
if run_check "$work/check.log"; then fail "a tree not built passes"; fi
grep -q "is not built: build the tree before the check" "$work/check.log" ||
  { cat "$work/check.log" >&2; fail "a tree not built is refused without saying so"; }

# Built, every include with the layers: passes.
build
run_check "$work/check.log" || { cat "$work/check.log" >&2; fail "includes with the layers are refused"; }

# A file changed since the build: refused until built again.
touch -d '+1 minute' "$src/core/state.h"
if run_check "$work/check.log"; then fail "a tree built before a change passes"; fi
grep -q "is older than core/state.h: build the tree before the check" "$work/check.log" ||
  { cat "$work/check.log" >&2; fail "a tree built before a change is refused without saying so"; }
touch -d '-1 minute' "$src/core/state.h"

# Each spelling that reaches across the layers, and compiles:
# file | its text | what the check names
cases=(
  "core/comment.cpp|#/**/include \"../link/session.h\"|core/comment.cpp includes link/session.h"
  "core/digraph.cpp|%:include \"../link/session.h\"|core/digraph.cpp includes link/session.h"
  "core/continued.cpp|#\\
include \"../link/session.h\"|core/continued.cpp includes link/session.h"
  "core/climbs.cpp|#include \"core/../link/session.h\"|core/climbs.cpp includes link/session.h"
  "core/relative.cpp|#include \"../link/session.h\"|core/relative.cpp includes link/session.h"
  "core/fromroot.cpp|#include \"$src/link/session.h\"|core/fromroot.cpp includes link/session.h"
  "core/macro.cpp|#define KT36_HEADER \"../link/session.h\"
#include KT36_HEADER|core/macro.cpp includes link/session.h"
  "core/folderlink.cpp|#include \"core/up/session.h\"|core/folderlink.cpp includes link/session.h"
  "core/filelink.cpp|#include \"core/session.h\"|core/filelink.cpp includes link/session.h"
  "core/helper.h|#pragma once
#include \"../link/session.h\"|core/helper.h includes link/session.h"
  "core/usehelper.cpp|#include \"core/helper.h\"|kt36_core: core/helper.h includes"
  "platform/above.cpp|#include \"../core/state.h\"|platform/above.cpp includes core/state.h"
)
for c in "${cases[@]}"; do
  IFS='|' read -r -d '' file text named <<<"$c" || true
  put "$file" "$text"
done
ln -s ../link "$src/core/up"
ln -s ../link/session.h "$src/core/session.h"
build
if run_check "$work/check.log"; then
  cat "$work/check.log" >&2
  fail "includes across the layers pass"
fi
cat "$work/check.log"
for c in "${cases[@]}"; do
  IFS='|' read -r -d '' file text named <<<"$c" || true
  named=${named%$'\n'}
  grep -qF -- "$named" "$work/check.log" ||
    { cat "$work/check.log" >&2; fail "$file: '$text' is not named ('$named')"; }
done
for link in core/up core/session.h; do
  grep -qF "$link is a symbolic link" "$work/check.log" ||
    { cat "$work/check.log" >&2; fail "the symbolic link $link is not refused"; }
done
# Nothing the layers allow is named.
if grep -E "(core/state|link/session|platform/clock)\.cpp includes" "$work/check.log"; then
  fail "includes the layers allow are named"
fi
echo "$test_name: every include across the layers and every link is named, ${#cases[@]} cases"
