#!/bin/sh
# A rebinding outlives the game: one process rebinds the throttle to I and raises the left
# stick's dead zone on the settings page, by keyboard alone; a second process on the same saved
# game drives the car with I, the old key no longer does, and the stick steers only past its new
# dead zone. A damaged binding in the save keeps the rest and says so; a damaged tuning takes the
# default and says so.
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
# Under the actions (twelve more rows down), the left stick's dead zone: five steps up, from
# 15% to 30%.
i=0
while [ "$i" -lt 12 ]; do echo "key press down" >>"$dir/rebind.skid"; i=$((i + 1)); done
cat >>"$dir/rebind.skid" <<'SKID'
expect focus Bind_menuright
key press down
expect focus TuneAxisBtn
expect text TuneAxisValue "L STICK X"
key press down
expect focus TuneDeadZone
key press right
key press right
key press right
key press right
key press right
expect text TuneDeadZoneValue "30%"
expect pref text axis_leftx "0.3,1,1.3"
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

# The stick inside the new dead zone steers nothing; past it, it steers.
cat >"$dir/steer.skid" <<'SKID'
wait 0.5
pad axis leftx 0.25
wait 0.5
expect field VehicleController.steerAngle < 0.5
pad axis leftx 0.8
wait 0.5
expect field VehicleController.steerAngle > 2
SKID
run --drive-test 0 --script "$dir/steer.skid"

# A tuning that is not three numbers: the default comes back (0.25 steers again), and the log
# says so.
"$bin" prefs set axis_leftx text "0.3,oops" --store "$dir/prefs.sqlite3" >/dev/null
printf 'wait 0.5\npad axis leftx 0.25\nwait 0.5\nexpect field VehicleController.steerAngle > 1\n' >"$dir/steer-default.skid"
run --drive-test 0 --script "$dir/steer-default.skid"
grep -q "axis_leftx" "$dir/err" || { echo "rebind-restart: the damaged tuning was not reported" >&2; exit 1; }

# Half of a binding this build cannot read: the half it can is kept, and the log says so.
"$bin" prefs set bind_throttle text "key:i,joystick:9" --store "$dir/prefs.sqlite3" >/dev/null
run --drive-test 0 --script "$dir/drive.skid"
grep -q "bind_throttle" "$dir/err" || { echo "rebind-restart: the damaged binding was not reported" >&2; exit 1; }
echo "rebind-restart: ok"
