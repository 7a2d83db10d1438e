#!/bin/sh
# A rebinding outlives the game: one process rebinds the throttle to I on the settings page,
# by keyboard alone; a second process on the same saved game drives the car with I, and the
# old key no longer does. A damaged binding in the save keeps the rest and says so.
# Usage: tests/cli/rebind-restart.sh SKIDLINE_BINARY
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() { "$bin" --headless --store "$dir/prefs.sqlite3" "$@" >"$dir/out" 2>"$dir/err" || { cat "$dir/out" "$dir/err" >&2; exit 1; }; }

cat >"$dir/rebind.skid" <<'SKID'
wait 4.5
key press return
# The gear, the menu's settings, then the settings page: by the arrows and Return alone.
key press left
key press up
expect focus SettingsBtn
key press return
key press down
key press return
expect shown SettingsPagePopup true
key press right
key press down
key press down
expect focus Bind_throttle
key press return
key press i
expect pref text bind_throttle "key:i,axis:righttrigger+"
SKID
run --script "$dir/rebind.skid"

cat >"$dir/drive.skid" <<'SKID'
wait 0.5
hold up 1.5
expect field VehicleController.speed < 1
hold i 2.5
expect field VehicleController.speed > 15
SKID
run --drive-test 0 --script "$dir/drive.skid"

# Half of a binding this build cannot read: the half it can is kept, and the log says so.
"$bin" prefs set bind_throttle text "key:i,joystick:9" --store "$dir/prefs.sqlite3" >/dev/null
run --drive-test 0 --script "$dir/drive.skid"
grep -q "bind_throttle" "$dir/err" || { echo "rebind-restart: the damaged binding was not reported" >&2; exit 1; }
echo "rebind-restart: ok"
