#!/usr/bin/env bash
# Records what the command line produces for the demo school and three
# generated schools (18, 36 and 72 classes): dumps, information, seeded
# scheduling runs with their saved files, conflict checks, the rule check of
# one class course at every slot, timetable folders, data workbooks, quality
# reports, and edit scripts replayed on the scheduled demo. Run it before and
# after a change that must not alter behaviour, then compare the two folders
# with compare_outputs.sh (or both builds at once with compare_builds.sh).
#   scripts/dev/record_outputs.sh build/src/kestrin-cli /tmp/outputs-before
set -euo pipefail
cli=$(realpath "$1")
out=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
# Settings, templates and backups live in throwaway folders.
export XDG_DATA_HOME="$out/.data" XDG_CONFIG_HOME="$out/.config" HOME="$out/.home"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
cd "$out"

run() {  # name command...: stdout, stderr and exit code of one command
    local name=$1
    shift
    local rc=0
    "$cli" "$@" >"$name.out" 2>"$name.err" || rc=$?
    echo "$rc" >"$name.rc"
}

cp "$repo/samples/demo.qvtbx" demo.qvtbx
run gen18 generate --grades 3 --classes-per-grade 6 --seed 7 -o g18.qvtbx
run gen36 generate --grades 6 --classes-per-grade 6 --seed 3 -o g36.qvtbx
run gen72 generate --grades 6 --classes-per-grade 12 --seed 11 -o g72.qvtbx

# The first class of a school and its first course with a teacher.
firstLesson() {
    "$cli" dump "$1" | jq -r '.classes[0] as $c | ([$c.mainCourses[], $c.minorCourses[]]
        | map(select(.teacher != "")) | .[0].course) as $course | "\($c.name)\t\($course)"'
}

for school in demo g18 g36 g72; do
    run "$school.dump" dump "$school.qvtbx"
    run "$school.info" info "$school.qvtbx"
    run "$school.quality" quality "$school.qvtbx" -o "$school-quality.xls"
    run "$school.quality-x" quality "$school.qvtbx" -o "$school-quality.xlsx"
    for seed in 1 2; do
        s="$school-s$seed"
        run "$s.schedule" schedule "$school.qvtbx" --seed "$seed" --quiet -o "$s.qvtbx"
        run "$s.dump" dump "$s.qvtbx"
        run "$s.info" info "$s.qvtbx"
        run "$s.check" check "$s.qvtbx"
        IFS=$'\t' read -r cls course < <(firstLesson "$s.qvtbx")
        run "$s.why" why "$s.qvtbx" "$cls" "$course"
        run "$s.quality" quality "$s.qvtbx"
        run "$s.timetables" timetables "$s.qvtbx" -o "$s-timetables" --yes
        run "$s.export" export "$s.qvtbx" -o "$s-data.xls"
    done
done
# Edit scripts on the scheduled demo: every click and question texts, the
# verdicts of `why`, the saved result.
for script in "$repo"/scripts/dev/edit_scripts/*.txt; do
    name=edit-$(basename "$script" .txt)
    run "$name" edit demo-s1.qvtbx --script "$script" --verify -o "$name.qvtbx"
    if [[ -f $name.qvtbx ]]; then run "$name.dump" dump "$name.qvtbx"; fi
done
# The run's backups carry the time in their names: keep only how many there were.
find .data -type f | wc -l >data-files.count
rm -rf .data .config .home
