#!/usr/bin/env bash
# Starts the real program on a virtual X display and drives it from the
# keyboard: saves the new data (Ctrl+S into the save dialog), starts new data
# (Ctrl+N), opens a data file holding one more channel (Ctrl+O), saves it
# under another name (File, Save As) and closes the program (File, Exit).
# Checks the files written on the way (9741-byte .dat, 109 bytes per channel
# in the .fre), the caption after New and Open, and that the window placement
# and Setting.ini were written on the way out.
#
# Usage: xvfb_smoke.sh <dist folder of a build>
# The program runs from a copy of the dist folder in a temporary folder, with
# its per-user settings there too, so neither the build tree nor the user's
# settings are touched.
set -euo pipefail

fail() {
  echo "smoke: $*" >&2
  if [ -n "${work:-}" ] && [ -f "$work/program.log" ]; then
    echo "--- program output" >&2
    cat "$work/program.log" >&2
  fi
  exit 1
}

# Keys to the window that has the focus after `window` was focused.
keys() {
  local target="$1"
  shift
  xdotool windowfocus --sync "$target"
  xdotool key --clearmodifiers "$@"
}

# Waits for the file dialog titled `title`, types the full path into its
# file name field and accepts it.
answer_file_dialog() {
  local title="$1" path="$2" dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
    fail "the $title dialog did not appear"
  sleep 0.5
  keys "$dialog" ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key Return
}

# Answers the program's message box (titled KT_36 alone) with a key.
answer_box() {
  local box
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^KT_36$' | head -n 1) ||
    fail "the message box did not appear"
  sleep 0.5
  keys "$box" "$1"
}

wait_for_file() {
  for _ in $(seq 1 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  fail "$1 was not written"
}

wait_for_caption() {
  local caption
  for _ in $(seq 1 100); do
    caption=$(xdotool getwindowname "$1")
    case "$caption" in *"$2"*) return 0 ;; esac
    sleep 0.1
  done
  fail "the caption '$caption' does not show '$2'"
}

# The channel count word of a .dat file.
channel_count() {
  od -An -tu2 -j6840 -N2 "$1" | tr -d ' '
}

check_data_files() {
  local dat="$1.dat" fre="$1.fre" size
  [ "$(stat -c %s "$dat")" -eq 9741 ] || fail "$dat is not a 9741-byte data file"
  size=$(stat -c %s "$fre")
  [ "$size" -gt 0 ] && [ $((size % 109)) -eq 0 ] || fail "$fre holds $size bytes, not channels"
  [ $((size / 109)) -eq "$(channel_count "$dat")" ] || fail "$dat and $fre disagree on channels"
}

# Writes the pair `to` from the pair `from` with one more channel: a copy of
# the first record in `slot` named `name`, the way the program files it.
add_channel() {
  local from="$1" to="$2" slot="$3" name="$4" count
  count=$(channel_count "$from.dat")
  cp "$from.dat" "$to.dat"
  cp "$from.fre" "$to.fre"
  head -c 109 "$from.fre" >"$to.rec"
  printf "\\$(printf %03o $((slot & 255)))\\$(printf %03o $((slot >> 8)))" |
    dd of="$to.rec" bs=1 seek=0 conv=notrunc status=none
  printf '%-6.6s' "$name" | dd of="$to.rec" bs=1 seek=24 conv=notrunc status=none
  cat "$to.rec" >>"$to.fre"
  rm "$to.rec"
  count=$((count + 1))
  printf "\\$(printf %03o $((count & 255)))\\$(printf %03o $((count >> 8)))" |
    dd of="$to.dat" bs=1 seek=6840 conv=notrunc status=none
}

if [ "${1:-}" = "--inside" ]; then
  work="$2"
  cd "$work/dist/V100"
  ./kt36 >"$work/program.log" 2>&1 &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KT_36' | head -n 1) ||
    fail "the main window did not appear"
  [ -n "$window" ] || fail "the main window did not appear"
  files="$work/files"
  mkdir -p "$files"

  # The data as the program makes them, saved from untitled data.
  keys "$window" ctrl+s
  answer_file_dialog 'Save As' "$files/first.dat"
  wait_for_file "$files/first.fre"
  check_data_files "$files/first"
  channels=$(($(stat -c %s "$files/first.fre") / 109))

  add_channel "$files/first" "$files/made" 40 SMOKE

  # New: the data are unchanged, so only the clearing is confirmed.
  keys "$window" ctrl+n
  answer_box Return
  wait_for_caption "$window" ':new.dat]'

  keys "$window" ctrl+o
  answer_file_dialog 'Open' "$files/made.dat"
  wait_for_caption "$window" ":$files/made.dat]"

  keys "$window" alt+f
  sleep 1
  keys "$window" a
  answer_file_dialog 'Save As' "$files/again.dat"
  wait_for_file "$files/again.fre"
  check_data_files "$files/again"
  [ "$(stat -c %s "$files/again.fre")" -eq $(((channels + 1) * 109)) ] ||
    fail "again.fre does not hold the $((channels + 1)) channels of the opened file"
  [ "$(channel_count "$files/again.dat")" -eq $((channels + 1)) ] ||
    fail "again.dat does not count the opened file's channels"
  grep -q SMOKE "$files/again.fre" || fail "the opened channel was not saved again"

  keys "$window" alt+f
  sleep 1
  keys "$window" x
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "the program did not close from the keyboard"
  fi
  wait "$pid" || fail "the program ended with an error"
  exit 0
fi

dist="${1:?usage: xvfb_smoke.sh <dist folder>}"
[ -x "$dist/V100/kt36" ] || fail "no program at $dist/V100/kt36"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$dist" "$work/dist"
# Files a previous run may have left beside the program.
rm -f "$work/dist/V100/Setting.ini" "$work/dist/V100/BatchFun.ini"

export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$work"

settings="$XDG_CONFIG_HOME/KT_36/KT_36.conf"
[ -f "$settings" ] || fail "the window placement was not saved ($settings)"
for key in MainLeft MainTop MainWidth MainHeight; do
  grep -Eq "^$key=-?[0-9]+$" "$settings" || fail "$key missing from $settings"
done
grep -Eq '^MainWidth=[1-9][0-9]*$' "$settings" || fail "MainWidth is not a width"

flags="$work/dist/V100/Setting.ini"
[ -f "$flags" ] || flags="$XDG_DATA_HOME/KT_36/Setting.ini"
[ -f "$flags" ] || fail "Setting.ini was not written"
size=$(stat -c %s "$flags")
[ "$size" -ge 8 ] || fail "Setting.ini holds $size bytes, not the 8 of the feature flags"
echo "smoke: saved, new data, opened a channel file, saved it again, closed from the keyboard;" \
  "placement and Setting.ini written"
