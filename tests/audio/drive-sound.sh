#!/bin/sh
# Records a drive in the window through SDL's disk audio driver and measures it: the engine is
# heard, its pitch rises with the revs, the tyres squeal in the slide; with the sound switch off
# the recording is silence. Usage: tests/audio/drive-sound.sh SKIDLINE_BINARY [KEEP_DIR]
set -eu
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="${2:-$(mktemp -d)}"
[ -n "${2:-}" ] || trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"
record() {  # STORE OUT
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" XDG_DATA_HOME="$dir" XDG_CACHE_HOME="$dir/cache" \
        xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --store "$1" --drive-test 3 \
        --script "$here/drive_sound.skid" >/dev/null
}
record "$dir/on.sqlite3" "$dir/drive-on.raw"
python3 "$here/analyse-drive.py" --check "$dir/drive-on.raw"

printf 'set pref int sound 0\n' >"$dir/off.skid"
"$bin" --headless --store "$dir/off.sqlite3" --script "$dir/off.skid" >/dev/null
record "$dir/off.sqlite3" "$dir/drive-off.raw"
python3 "$here/analyse-drive.py" --silent "$dir/drive-off.raw"
