#!/bin/sh
# Records a drive in the window through SDL's disk audio driver and measures it: the engine is
# heard, its pitch rises with the revs, the tyres squeal in the slide; with the sound switch off
# the recording is silence. Usage: tests/audio/drive-sound.sh SKIDLINE_BINARY [KEEP_DIR]
. "$(dirname "$0")/recording.sh"
record "$dir/drive-on.raw" "$dir/on.sqlite3" --drive-test 3 --script "$here/drive_sound.skid"
python3 "$here/analyse-drive.py" --check "$dir/drive-on.raw"

printf 'set pref int sound 0\n' >"$dir/off.skid"
"$bin" --headless --store "$dir/off.sqlite3" --script "$dir/off.skid" >/dev/null
record "$dir/drive-off.raw" "$dir/off.sqlite3" --drive-test 3 --script "$here/drive_sound.skid"
python3 "$here/analyse-drive.py" --silent "$dir/drive-off.raw"
