#!/bin/bash
# The README's Slurm recipe after a stop: a task killed part way through its
# chunk, then the array resubmitted with --resume. Only the missing frames
# are written (the others keep their files), the result is byte-identical
# to one run and no temporary file is left.
#   slurm_resume_test.sh PLUGHOST SOURCE_DIR
set -euo pipefail
PLUGHOST=$1 SOURCE=$2
. "$SOURCE/tests/farm/services.sh"
. "$SOURCE/tests/farm/shot.sh"
farm_need munged slurmctld slurmd sbatch
farm_begin
farm_start_slurm 32
farm_make_shot

# Task 3 holds frames 13-18. Its frame 16 is a pipe nobody writes, so the
# task writes 13-15, then waits on that read until it is killed.
mv shot/in_0016.png in_0016.png
mkfifo shot/in_0016.png
job=$(farm/slurm-grain submit --tasks 8 --cpus-per-task=4 --time=30 -- \
    plughost grain shot/in_%04d.png out/grain_%04d.png --frames 1-48 \
    --settings assets/presets/16mm.grain)
farm_wait_for "frames 13-15 of task 3" 60 test -f out/grain_0015.png
farm_wait_for "the other tasks" 60 bash -c '[ $(ls out/*.png | wc -l) -eq 45 ]'
scancel "${job}_3"
if timeout 60 farm/slurm-grain wait "$job"; then farm_say "a cancelled task counted as done"; exit 1; fi
# A writer killed between its write and its rename leaves a temporary file.
echo partial >out/grain_0017.png.tmp-99999-1
rm shot/in_0016.png
mv in_0016.png shot/in_0016.png

stat -c '%n %i %Y' out/grain_*.png >before
[ "$(wc -l <before)" -eq 45 ] || { farm_say "the killed run did not leave 45 frames"; exit 1; }
again=$(farm/slurm-grain submit --tasks 8 --cpus-per-task=4 --time=30 -- \
    plughost grain shot/in_%04d.png out/grain_%04d.png --frames 1-48 \
    --settings assets/presets/16mm.grain --resume)
timeout 120 farm/slurm-grain wait "$again"
farm_same_as_reference 1 48
farm_no_temporary_left
# The frames written before are the same files, untouched.
while read -r name inode mtime; do
    [ "$(stat -c '%i %Y' "$name")" = "$inode $mtime" ] || { farm_say "$name was written again"; exit 1; }
done <before
grep -q "^plughost grain: 3 frames written, 3 skipped" "farm-logs/grain-${again}_3.log"
grep -q "^plughost grain: 0 frames written, 6 skipped" "farm-logs/grain-${again}_1.log"
