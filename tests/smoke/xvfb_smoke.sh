#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its main window,
# closes it from the keyboard (File, Exit) and checks that the window
# placement and Setting.ini were written on the way out.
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

if [ "${1:-}" = "--inside" ]; then
  work="$2"
  cd "$work/dist/V100"
  ./kt36 >"$work/program.log" 2>&1 &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KT_36' | head -n 1) ||
    fail "the main window did not appear"
  [ -n "$window" ] || fail "the main window did not appear"
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+f
  sleep 1
  xdotool key --clearmodifiers x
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
echo "smoke: started, window mapped, closed from the keyboard, placement and Setting.ini written"
