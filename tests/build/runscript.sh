#!/usr/bin/env bash
# scripts/run as the newcomer starts it, in a copy with the installing, the
# configuring and the building stood in for and a stand-in program that says
# where it was started: it must build the program, its files and the radio
# simulator that the README starts, and start the program in the home folder
# (where Save As and Export then open), not in the clone.
#
# Usage: runscript.sh <source folder>
set -euo pipefail
source_dir=$1
test_name=runscript
. "$(dirname "$0")/scratch.sh"

clone=$work/clone
mkdir -p "$clone/scripts" "$clone/build/dist/V100" "$work/bin" "$work/home"
cp "$source_dir/scripts/run" "$source_dir/scripts/buildoptions" "$clone/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$clone/scripts/deps"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/cmake.log" >"$work/bin/cmake"
printf '#!/bin/sh\npwd >"%s"\n' "$work/started-in" >"$clone/build/dist/V100/kt36"
chmod +x "$clone/scripts/deps" "$work/bin/cmake" "$clone/build/dist/V100/kt36"

(cd "$clone" && HOME=$work/home PATH=$work/bin:$PATH scripts/run) || fail "scripts/run failed"
[ -f "$work/started-in" ] || fail "the program was not started"
[ "$(cat "$work/started-in")" = "$work/home" ] ||
  fail "the program was started in $(cat "$work/started-in"), not in the home folder"
grep -q -- '--build build --target .*\bkt36\b.*\bradiosim\b' "$work/cmake.log" ||
  fail "the program and the simulator are not built: $(cat "$work/cmake.log")"
echo "runscript: builds the program and the simulator, starts in the home folder"
