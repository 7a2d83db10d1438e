#!/bin/sh
# Checks the engine's floors on the includes: a folder of src/platform includes only its own
# folder and the floors below it, and nothing of the game; game content includes only the
# engine and itself. Every include form counts (quotes or angle brackets, spaces after the #,
# relative paths), and each is judged by the file it reaches, found as the compiler finds it:
# a quoted path beside the including file first, then under src. Usage: tests/layering.sh SRC_DIR
set -eu
src=${1:?usage: layering.sh SRC_DIR}
src=$(cd "$src" && pwd -P)

find "$src" -type f | LC_ALL=C sort | awk -v src="$src" '
# The floor of each engine folder; a folder may include only lower floors and itself.
function floor(f) {
    if (f == "core") return 0
    if (f ~ /^(store|render|audio|os|ads|notify)$/) return 1
    if (f ~ /^(ui|physics)$/) return 2
    if (f ~ /^(tween|vehicle)$/) return 3
    if (f == "app") return 4
    return ""
}
# The path with "." and ".." folded and doubled slashes dropped.
function normal(p,    parts, n, i, out, depth, stack) {
    n = split(p, parts, "/")
    depth = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && depth > 0 && stack[depth] != "..") { --depth; continue }
        stack[++depth] = parts[i]
    }
    out = ""
    for (i = 1; i <= depth; ++i) out = out "/" stack[i]
    return out == "" ? "/" : out
}
function report(file, line, msg) {
    printf "layering: %s:%d %s\n", substr(file, length(src) + 2), line, msg > "/dev/stderr"
    bad = 1
}
{
    exists[$0] = 1
    files[++count] = $0
    rel = substr($0, length(src) + 2)
    if (index(rel, "/")) top[substr(rel, 1, index(rel, "/") - 1)] = 1
}
END {
    bad = 0
    for (k = 1; k <= count; ++k) {
        file = files[k]
        rel = substr(file, length(src) + 2)
        if (rel !~ /\.(h|hh|hpp|hxx|c|cc|cpp|cxx|inl|ipp|tpp)$/) continue
        n = split(rel, part, "/")
        if (part[1] == "platform" && n >= 3) {
            folder = part[2]
            mine = floor(folder)
            if (mine == "") {
                if (!(folder in nofloor))
                    printf "layering: src/platform/%s has no floor; add it to tests/layering.sh\n", folder > "/dev/stderr"
                nofloor[folder] = 1
                bad = 1
                continue
            }
        } else if (part[1] == "content") {
            folder = ""
        } else {
            continue
        }
        dir = substr(file, 1, length(file) - length(part[n]) - 1)
        line = 0
        while ((getline text < file) > 0) {
            ++line
            if (text !~ /^[ \t]*#[ \t]*include(_next)?([^_A-Za-z0-9]|$)/) continue
            sub(/^[ \t]*#[ \t]*include(_next)?[ \t]*/, "", text)
            if (text !~ /^("[^"]+"|<[^>]+>)/) {
                report(file, line, "has an include the check cannot read: name the header in quotes")
                continue
            }
            quoted = substr(text, 1, 1) == "\""
            inc = substr(text, 2)
            inc = substr(inc, 1, index(inc, quoted ? "\"" : ">") - 1)
            shown = quoted ? "\"" inc "\"" : "<" inc ">"
            target = ""
            if (quoted && (normal(dir "/" inc) in exists)) target = normal(dir "/" inc)
            if (target == "" && substr(inc, 1, 1) != "/") target = normal(src "/" inc)
            if (target == "" || substr(target, 1, length(src) + 1) != src "/") {
                report(file, line, "includes " shown ", outside src: name the header from src")
                continue
            }
            reached = substr(target, length(src) + 2)
            first = reached
            if (index(first, "/")) first = substr(first, 1, index(first, "/") - 1)
            # A header of no folder of ours (a library header, found on its own include path).
            if (!(first in top)) continue
            if (reached != inc) shown = shown " (" reached ")"
            if (folder == "") {
                if (first != "platform" && first != "content")
                    report(file, line, "includes " shown ": game content stands on the engine alone")
                continue
            }
            if (first != "platform") {
                report(file, line, "includes " shown ": the engine knows nothing of the game")
                continue
            }
            split(reached, theirs, "/")
            other = theirs[2]
            if (other == folder) continue
            level = floor(other)
            if (level == "" || level >= mine)
                report(file, line, "includes " shown ": " folder " (floor " mine ") may include only lower floors")
        }
        close(file)
    }
    exit bad
}'
echo "layering: ok"
