#!/bin/sh
# Records traffic mode in the window through SDL's disk audio driver and measures the mix:
# standing at the quay it is no louder than free roam, a drive through the town stays under the
# limiter's knee, and a car going by a player standing at a street rises and falls and crosses
# from one channel to the other (with the music off, so the cars are what changes).
# Usage: tests/audio/traffic-sound.sh SKIDLINE_BINARY [KEEP_DIR]
. "$(dirname "$0")/recording.sh"
play() {  # NAME MODE SCRIPT
    record "$dir/$1.raw" "$dir/$1.sqlite3" --play "$2" --seed 7 --script "$here/$3"
}
printf 'set pref float volumemusic 0\n' >"$dir/quiet.skid"
"$bin" --headless --store "$dir/pass.sqlite3" --script "$dir/quiet.skid" >/dev/null
play quay-free freeroam quay_idle.skid &
play quay-traffic traffic quay_idle.skid &
wait
play town traffic town_drive.skid &
play pass traffic traffic_pass.skid &
wait
status=0
python3 "$here/analyse-drive.py" --quay "$dir/quay-free.raw" "$dir/quay-traffic.raw" || status=1
python3 "$here/analyse-drive.py" --town "$dir/town.raw" || status=1
python3 "$here/analyse-drive.py" --passing "$dir/pass.raw" || status=1
exit $status
