#!/usr/bin/env bash
# The build and the user's settings: a copy of the source tree is configured
# and the files it copies beside the program are built. The user binds a port in
# build/dist/V100/language/mysetup.ini; then the shipped copies change (as a
# git pull changes them) and the files are built again: the user's file must
# stay as the user left it, while the language files follow the source. A
# mysetup.ini the user deleted comes back as shipped.
#
# Usage: usersettings.sh <source folder>
set -euo pipefail
source_dir=$1
test_name=usersettings
. "$(dirname "$0")/scratch.sh"

src=$work/src
mkdir "$src"
for entry in "$source_dir"/*; do
  case "$(basename "$entry")" in
  build*) ;; # build trees are no part of the source
  *) cp -r "$entry" "$src/" ;;
  esac
done
cmake -S "$src" -B "$work/build" -G Ninja >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the copy does not configure"; }

setup=dist/V100/language/mysetup.ini
english=dist/V100/language/english.ini
build_files() {
  cmake --build "$work/build" --target kt36_shipped_files >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "the program folder's files do not build"; }
}

build_files
cmp -s "$src/resources/language/mysetup.ini" "$work/build/$setup" ||
  fail "a missing mysetup.ini is not laid out as shipped"

printf 'COM60=/tmp/kt36-radio\n' >>"$work/build/$setup"
users=$(cat "$work/build/$setup")
sleep 1 # the shipped copies change later than the user's file
printf '; a comment added upstream\n' >>"$src/resources/language/mysetup.ini"
printf '; a comment added upstream\n' >>"$src/resources/language/english.ini"
build_files
[ "$(cat "$work/build/$setup")" = "$users" ] ||
  fail "the build replaced the user's mysetup.ini"
cmp -s "$src/resources/language/english.ini" "$work/build/$english" ||
  fail "the language file does not follow the source"
build_files
[ "$(cat "$work/build/$setup")" = "$users" ] ||
  fail "a second build replaced the user's mysetup.ini"

rm "$work/build/$setup"
build_files
cmp -s "$src/resources/language/mysetup.ini" "$work/build/$setup" ||
  fail "a deleted mysetup.ini does not come back as shipped"
echo "usersettings: the user's mysetup.ini is kept, the shipped files follow the source"
