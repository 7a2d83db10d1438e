#!/bin/sh
# Records traffic mode in the window through SDL's disk audio driver and measures the mix:
# standing at the quay it is no louder than free roam, a drive through the town stays under the
# limiter's knee, and a car going by a player standing at a street rises and falls and crosses
# from one channel to the other (with the music off, so the cars are what changes).
# Usage: tests/audio/traffic-sound.sh SKIDLINE_BINARY [KEEP_DIR]
set -eu
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="${2:-$(mktemp -d)}"
[ -n "${2:-}" ] || trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"
record() {  # NAME MODE SCRIPT
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/$1.raw" XDG_DATA_HOME="$dir" \
        xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --store "$dir/$1.sqlite3" --play "$2" --seed 7 \
        --script "$here/$3" >/dev/null
}
printf 'set pref float volumemusic 0\n' >"$dir/quiet.skid"
"$bin" --headless --store "$dir/pass.sqlite3" --script "$dir/quiet.skid" >/dev/null
record quay-free freeroam quay_idle.skid &
record quay-traffic traffic quay_idle.skid &
wait
record town traffic town_drive.skid &
record pass traffic traffic_pass.skid &
wait
status=0
python3 "$here/analyse-drive.py" --quay "$dir/quay-free.raw" "$dir/quay-traffic.raw" || status=1
python3 "$here/analyse-drive.py" --town "$dir/town.raw" || status=1
python3 "$here/analyse-drive.py" --passing "$dir/pass.raw" || status=1
exit $status
