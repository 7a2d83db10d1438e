#!/bin/sh
# Runs tests/layering.sh over small source trees, one forbidden include each, and checks that
# it fails with the right message; a tree that keeps the floors passes.
# Usage: tests/layering-fixtures.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps the rules: core, two floor-1 folders, ui above them, content and a game folder.
base() {
    rm -rf "$work/src"
    mkdir -p "$work/src/platform/core" "$work/src/platform/render" "$work/src/platform/audio" \
        "$work/src/platform/ui" "$work/src/state" "$work/src/content"
    printf '#pragma once\n#include <cmath>\n' >"$work/src/platform/core/Math.h"
    printf '#include "platform/core/Math.h"\n#include "Math.h"\n#include <vector>\n' >"$work/src/platform/core/Log.cpp"
    printf '#pragma once\n#include "platform/core/Math.h"\n' >"$work/src/platform/render/Mesh.h"
    printf '#pragma once\n' >"$work/src/platform/audio/Mixer.h"
    printf '#pragma once\n#include "../render/Mesh.h"\n#include <platform/core/Math.h>\n' >"$work/src/platform/ui/UiSystem.h"
    printf '#pragma once\n#include "platform/ui/UiSystem.h"\n' >"$work/src/state/GameState.h"
    printf '#pragma once\n#include "platform/render/Mesh.h"\n#include "content/Art.h"\n' >"$work/src/content/Textures.h"
    printf '#pragma once\n' >"$work/src/content/Art.h"
}

failed=0
# check FILE LINE MESSAGE: with LINE added to FILE (under src), the check fails saying MESSAGE.
check() {
    base
    mkdir -p "$(dirname "$work/src/$1")"
    printf '%s\n' "$2" >>"$work/src/$1"
    if out=$(sh "$here/layering.sh" "$work/src" 2>&1); then
        echo "FAIL: $1 with '$2' passed: $out"
        failed=1
    elif ! printf '%s' "$out" | grep -qF -- "$3"; then
        echo "FAIL: $1 with '$2' said: $out"
        echo "      expected: $3"
        failed=1
    else
        echo "ok: $1 with '$2': $out"
    fi
}

floor0='core (floor 0) may include only lower floors'
check platform/core/Log.cpp '#include "platform/ui/UiSystem.h"' "platform/core/Log.cpp:4 includes \"platform/ui/UiSystem.h\": $floor0"
check platform/core/Log.cpp '#include <platform/ui/UiSystem.h>' "includes <platform/ui/UiSystem.h>: $floor0"
check platform/core/Log.cpp '# include "platform/ui/UiSystem.h"' "includes \"platform/ui/UiSystem.h\": $floor0"
check platform/core/Log.cpp '  #	include	<platform/ui/UiSystem.h>' "includes <platform/ui/UiSystem.h>: $floor0"
check platform/core/Log.cpp '#include "../ui/UiSystem.h"' "includes \"../ui/UiSystem.h\" (platform/ui/UiSystem.h): $floor0"
check platform/core/Log.cpp '#include "platform/core/../ui//UiSystem.h"' "(platform/ui/UiSystem.h): $floor0"
check platform/core/Math.h '#include "../audio/Mixer.h"' "platform/core/Math.h:3 includes \"../audio/Mixer.h\" (platform/audio/Mixer.h): $floor0"
check platform/render/Mesh.h '#include "platform/audio/Mixer.h"' 'render (floor 1) may include only lower floors'
check platform/core/Log.cpp '#include "../../state/GameState.h"' '(state/GameState.h): the engine knows nothing of the game'
check platform/core/Log.cpp '#include <state/GameState.h>' 'includes <state/GameState.h>: the engine knows nothing of the game'
check platform/ui/UiSystem.h '#include "content/Textures.h"' 'the engine knows nothing of the game'
check content/Art.h '#include "../state/GameState.h"' '(state/GameState.h): game content stands on the engine alone'
check content/Art.h '#include <state/GameState.h>' 'game content stands on the engine alone'
check platform/core/Log.cpp '#include SOME_HEADER' 'platform/core/Log.cpp:4 has an include the check cannot read'
check platform/core/Log.cpp '#include "../../../elsewhere.h"' 'outside src'
check platform/widgets/Knob.cpp '#include "platform/core/Math.h"' 'src/platform/widgets has no floor'

base
if out=$(sh "$here/layering.sh" "$work/src" 2>&1); then
    echo "ok: the tree that keeps the floors passes"
else
    echo "FAIL: the tree that keeps the floors failed: $out"
    failed=1
fi
exit $failed
