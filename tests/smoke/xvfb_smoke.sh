#!/usr/bin/env bash
# Starts the real program on a virtual X display and drives it from the
# keyboard: types a channel into a free row of the channel grid (receive
# frequency, then a name left open in its editor), saves (Ctrl+S into the save
# dialog), starts new data (Ctrl+N) and saves them too, opens the first file
# again (Ctrl+O), saves it under another name (File, Save As) and closes the
# program (File, Exit). Checks the files written on the way (9741-byte .dat,
# 109 bytes per channel in the .fre, the typed channel in its slot), the
# caption after New and Open, and that the window placement and Setting.ini
# were written on the way out.
#
# Usage: xvfb_smoke.sh <dist folder of a build>
# The program runs from a copy of the dist folder in a temporary folder, with
# its per-user settings there too, so neither the build tree nor the user's
# settings are touched.
#
# A busy machine (or a sanitizer build) only makes the program slower: every
# step waits for its outcome (a window, a file, a caption, the program done
# with the keys it was given) for as long as `patience` seconds, never for a
# fixed time.
set -euo pipefail

patience=300

fail() {
  echo "smoke: $*" >&2
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
    echo "(the program is still running; its main thread is in state $(main_thread_state))" >&2
  fi
  if [ -n "${work:-}" ] && [ -f "$work/program.log" ]; then
    echo "--- program output" >&2
    cat "$work/program.log" >&2
  fi
  exit 1
}

# The state of the program's main thread: S while it waits for events.
main_thread_state() {
  awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null
}

# Waits until the program is done with what it was given: its main thread is
# found waiting for events five times in a row, a tenth of a second apart (a
# program still at work, on a busy machine too, is found running or ready to
# run). A program that never settles is left to the checks that follow.
settle() {
  local waiting=0 state
  for _ in $(seq 1 $((patience * 10))); do
    state=$(main_thread_state) || return 0
    [ -n "$state" ] || return 0
    if [ "$state" = S ]; then
      waiting=$((waiting + 1))
      [ "$waiting" -ge 5 ] && return 0
    else
      waiting=0
    fi
    sleep 0.1
  done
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
  dialog=$(timeout "$patience" xdotool search --sync --onlyvisible --name "^$title\$" |
    head -n 1) || fail "the $title dialog did not appear"
  settle
  keys "$dialog" ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key Return
}

# Answers the program's message box (titled KT_36 alone) with a key.
answer_box() {
  local box
  box=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^KT_36$' | head -n 1) ||
    fail "the message box did not appear"
  settle
  keys "$box" "$1"
}

# Waits for a file the program saves, and for the program to finish the save.
wait_for_file() {
  for _ in $(seq 1 $((patience * 10))); do
    if [ -f "$1" ]; then
      settle
      return 0
    fi
    sleep 0.1
  done
  fail "$1 was not written"
}

wait_for_caption() {
  local caption
  for _ in $(seq 1 $((patience * 10))); do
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

# The .fre record of a slot as "frequency|name" (receive frequency digits at
# byte 6, name at byte 24); empty when the file has no channel in the slot.
channel_record() {
  local fre="$1" slot="$2" count i at
  count=$(($(stat -c %s "$fre") / 109))
  for ((i = 0; i < count; i++)); do
    at=$((i * 109))
    if [ "$(od -An -tu2 -j$at -N2 "$fre" | tr -d ' ')" -eq "$slot" ]; then
      printf '%s|%s\n' "$(tail -c +$((at + 7)) "$fre" | head -c 8)" \
        "$(tail -c +$((at + 25)) "$fre" | head -c 6)"
      return 0
    fi
  done
}

if [ "${1:-}" = "--inside" ]; then
  work="$2"
  cd "$work/dist/V100"
  ./kt36 >"$work/program.log" 2>&1 &
  pid=$!
  window=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^KT_36' | head -n 1) ||
    fail "the main window did not appear"
  [ -n "$window" ] || fail "the main window did not appear"
  # Mapped is not yet started: keys sent at once were now and then lost on a
  # loaded machine. The dialogs below are waited for in the same way.
  settle
  files="$work/files"
  mkdir -p "$files"

  # A channel typed into the grid: the focus goes from the tree to the grid,
  # whose current cell is channel 1's receive frequency; five rows down is
  # channel 6 (slot 7), which is free. Enter opens the cell's editor and
  # stores what was typed; the name stays open in its editor, so the save
  # has to store it first.
  keys "$window" Tab Down Down Down Down Down Return
  xdotool type --delay 20 145.5
  xdotool key --clearmodifiers Return Right Right Return
  xdotool type --delay 20 SMOKE
  keys "$window" ctrl+s
  answer_file_dialog 'Save As' "$files/first.dat"
  wait_for_file "$files/first.fre"
  check_data_files "$files/first"
  [ "$(channel_record "$files/first.fre" 7)" = "01455000|SMOKE " ] ||
    fail "first.fre does not hold the typed channel: '$(channel_record "$files/first.fre" 7)'"
  channels=$(($(stat -c %s "$files/first.fre") / 109))

  # New: the data are saved, so only the clearing is confirmed. The new data
  # lack the typed channel.
  keys "$window" ctrl+n
  answer_box Return
  wait_for_caption "$window" ':new.dat]'
  keys "$window" ctrl+s
  answer_file_dialog 'Save As' "$files/blank.dat"
  wait_for_file "$files/blank.fre"
  check_data_files "$files/blank"
  [ -z "$(channel_record "$files/blank.fre" 7)" ] || fail "New kept the typed channel"
  [ $(($(stat -c %s "$files/blank.fre") / 109)) -eq $((channels - 1)) ] ||
    fail "the typed channel was not one more than the new data hold"

  keys "$window" ctrl+o
  answer_file_dialog 'Open' "$files/first.dat"
  wait_for_caption "$window" ":$files/first.dat]"

  keys "$window" alt+f
  settle
  keys "$window" a
  answer_file_dialog 'Save As' "$files/again.dat"
  wait_for_file "$files/again.fre"
  check_data_files "$files/again"
  cmp -s "$files/first.fre" "$files/again.fre" ||
    fail "again.fre differs from the opened first.fre"
  [ "$(channel_count "$files/again.dat")" -eq "$channels" ] ||
    fail "again.dat does not count the opened file's channels"

  keys "$window" alt+f
  settle
  keys "$window" x
  for _ in $(seq 1 $((patience * 10))); do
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
for tool in xvfb-run xdotool dbus-run-session; do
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

# Without key repeat: a key whose release comes late on a busy machine is not
# typed twice. The program gets a message bus of its own, as on a desktop:
# without one, the bus library would start one itself from a child process
# forked while the program's threads run, which a sanitizer build can hang in.
xvfb-run -a -s "-screen 0 1280x1024x24 -r" dbus-run-session -- bash "$0" --inside "$work"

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
echo "smoke: typed a channel, saved, new data, opened the file again, saved it again," \
  "closed from the keyboard; placement and Setting.ini written"
