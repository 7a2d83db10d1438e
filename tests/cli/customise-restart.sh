#!/bin/sh
# Bought customisation survives a restart: one run buys a body colour, an LED colour, a tint,
# a ride height, a plain vinyl, a camouflage and a wheel for the first car; the next run, on the
# same saved game, shows them all at set-up, again after a garage visit, and in gameplay; a
# third run starts straight into gameplay with the same car and shows them too. Holding the
# ride height at 0% writes nothing to stderr.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
store="$dir/prefs.sqlite3"
cat > "$dir/buy.skid" <<'SKID'
wait 4.1
press WelcomeClaimBtn
press PlayBtn
wait 2.1
press LevelsMode
wait 0.2
press Level1
wait 1.5
set pref int totalcoins 10000
press paintBtn
press PaintBodyBtn
wait 1.2
drag 912 469 1000 469 0.4
frames 2
press bodyCustomizeFooterInstall
expect field CarCustomizationManager.bodyShows body
press PaintObj_Backbtn
press PaintObj_Backbtn
press LedBtn
wait 1.2
drag 912 469 1050 469 0.4
frames 2
press LEDfooterInstall
press led_Backbtn
press windowTintBtn
frames 1
slider windowTintSlider 30
frames 2
press windowTintInstallBtn
press windowTint_Backbtn
press TuningstanceBtn
frames 1
slider heightSlider 0
wait 5
press stanceInstallBtn
press stanceYesBtn
press tuningStance_Backbtn
press vinylBtn
press plain_VinylBtn
press PlainVinylUp
press PlainVinylUp
press PlainVinylInstallBtn
press plaiVinyl_backbtn
press camougflage_vinylBtn
press CamouflageVinylUp
press CamouflageVinylUp
press CamouflageVinylUp
press CamouflageVinylUp
press CamouflageVinylInstallBtn
press camouflageVinyl_backbtn
press vinyl_Backbtn
press WheelsBtn
press Wheel7
press InstallWheelBtn
press wheelObj_Backbtn
expect pref int totalcoins 5850
SKID
cat > "$dir/look.skid" <<'SKID'
expect field CarCustomizationManager.bodyShows bought
expect field CarCustomizationManager.ledShows bought
expect field CarCustomizationManager.glassTint 0.3
expect field CarCustomizationManager.rearSuspension 0.05
expect field VehicleController.wheelModel 7
expect field CarCustomizationManager.bodyBase camouflage4
expect field CarCustomizationManager.bodyOverlay camouflage4
SKID
{
    cat <<'SKID'
wait 8.5
press closebtn
press PlayBtn
wait 2.1
press LevelsMode
wait 0.2
press Level1
wait 1.5
expect scene "0_CarSelection"
expect pref int plainscrollIndex 2
SKID
    cat "$dir/look.skid"
    cat <<'SKID'
# A visit to the selection scene and back.
press CarSelection_BackBtn
wait 1
press LevelsMode
wait 0.2
press Level1
wait 1.5
expect scene "0_CarSelection"
SKID
    cat "$dir/look.skid"
    cat <<'SKID'
press DriveBtn
wait 5
expect scene "Gameplay"
SKID
    cat "$dir/look.skid"
} > "$dir/check.skid"
{
    echo "wait 2"
    echo 'expect scene "Gameplay"'
    cat "$dir/look.skid"
} > "$dir/play.skid"

run() {  # run NAME SCRIPT [flags...]: passes, or says which run failed and how
    name="$1"; script="$2"; shift 2
    if ! "$bin" --headless --store "$store" --script "$script" --max-seconds 90 "$@" >"$dir/out" 2>"$dir/err"; then
        echo "the $name run failed:" >&2; tail -n 3 "$dir/out" >&2; tail -n 3 "$dir/err" >&2; exit 1
    fi
}
run buying "$dir/buy.skid"
if grep -q "suspension distance" "$dir/err"; then
    echo "the ride height at 0% filled stderr:" >&2; grep -c "suspension distance" "$dir/err" >&2; exit 1
fi
run restarted "$dir/check.skid"
run "straight into gameplay" "$dir/play.skid" --play freeroam --car 0
echo ok
