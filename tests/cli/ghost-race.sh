#!/bin/sh
# The ghost race: a best run of level 1 (car 5, by the autopilot) is in the replay folder; the
# next run of level 1 (car 0) has its ghost, which stands in no physics, and at the first gate
# the HUD shows the gap with its sign. The pause page's GHOST switch hides it, and a new run
# remembers that. Without a best run there is no ghost, and a damaged file changes nothing.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {  # run NAME CAR [flags...] < script
    name="$1"; car="$2"; shift 2
    cat > "$dir/$name.skid"
    XDG_DATA_HOME="$dir" "$bin" --headless --store "$dir/prefs.sqlite3" --seed 1 --play levels:1 --car "$car" \
        --autopilot --script "$dir/$name.skid" "$@" > "$dir/$name.out" 2>&1 ||
        { echo "$name:" >&2; cat "$dir/$name.out" >&2; exit 1; }
}
mkdir -p "$dir/skidline/replays"
printf 'SKIDRPL\032 damaged' > "$dir/skidline/replays/level1-1.skreplay"
run none 0 <<'SKID'
frames 40
expect components Ghost 0
SKID
run best 5 <<'SKID'
frames 40
wait 60
expect field Leveldata.levelcomplete true
SKID
run race 0 <<'SKID'
frames 40
expect components Ghost 1
expect count GhostBody 1
expect shown GhostBody true
expect shown ghostGap false
wait 13.6
expect shown ghostGap true
expect text ghostGap "+2.9 s"
press PauseBtn
expect text ghostBtnText "GHOST ON"
press ghostBtn
expect text ghostBtnText "GHOST OFF"
expect pref int GhostShown 0
press pauseContinueBtn
frames 2
expect shown GhostBody false
expect shown ghostGap false
SKID
run hidden 0 <<'SKID'
frames 40
expect components Ghost 1
expect shown GhostBody false
wait 2
press PauseBtn
expect text ghostBtnText "GHOST OFF"
press ghostBtn
press pauseContinueBtn
frames 2
expect shown GhostBody true
SKID
[ -f "$dir/skidline/replays/level1-1.skreplay" ] || { echo "the damaged file was removed" >&2; exit 1; }
echo ok
