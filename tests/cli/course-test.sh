#!/bin/sh
# The course lot from the command line: the script command `autopilot on` drives level 1 to
# its finish headless; a course the world does not have, or a malformed one, exits 2 with
# one line saying what is wrong; a bad `autopilot` line is a bad script line.
# Usage: tests/cli/course-test.sh SKIDLINE_BINARY
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() { "$bin" --headless --store "$dir/prefs.sqlite3" "$@" >"$dir/out" 2>"$dir/err"; }

cat >"$dir/drive.skid" <<'SKID'
expect field CourseRun.passed 0
autopilot on
wait 60
expect field CourseRun.finished true
expect field CourseRun.failed false
autopilot off
SKID
run --course-test level:1 --script "$dir/drive.skid" || { cat "$dir/out" "$dir/err" >&2; exit 1; }

for course in level:26 parkour:0 freeroam:-1 lap:3 level:x; do
    set +e
    run --course-test "$course" --max-seconds 1
    rc=$?
    set -e
    [ "$rc" -eq 2 ] || { echo "course-test: $course gave exit $rc, not 2" >&2; exit 1; }
    [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q "skidline: " "$dir/err" ||
        { echo "course-test: $course did not say in one line what is wrong" >&2; exit 1; }
    case "$course" in level:26) grep -q "25 levels" "$dir/err" || { echo "course-test: level:26 unexplained" >&2; exit 1; } ;; esac
done

printf 'autopilot sideways\n' >"$dir/bad.skid"
set +e
run --course-test level:1 --script "$dir/bad.skid"
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "course-test: a bad autopilot line gave exit $rc, not 2" >&2; exit 1; }
echo "level 1 driven to the finish; bad courses and lines refused"
