#!/bin/bash
# A chunk with an unreadable frame fails its task, with the frame and the
# cause in its log, while the other tasks finish; waiting on the job says
# which task failed and exits 1.
#   slurm_failing_frame_test.sh PLUGHOST SOURCE_DIR
set -euo pipefail
PLUGHOST=$1 SOURCE=$2
. "$SOURCE/tests/farm/services.sh"
. "$SOURCE/tests/farm/shot.sh"
farm_need munged slurmctld slurmd sbatch
farm_begin
farm_start_slurm 32
farm_make_shot

# Task 4 holds frames 19-24; frame 20 is cut short.
head -c 300 ref/grain_0020.png >shot/in_0020.png
job=$(farm/slurm-grain submit --tasks 8 --cpus-per-task=4 --time=30 -- \
    plughost grain shot/in_%04d.png out/grain_%04d.png --frames 1-48 \
    --settings assets/presets/16mm.grain)
status=0
timeout 120 farm/slurm-grain wait "$job" >waited || status=$?
cat waited
[ $status -eq 1 ] || { farm_say "wait exited $status, not 1, for a failed task"; exit 1; }
grep -q "^job $job: 43 of 48 frames done; tasks: 7 COMPLETED, 1 FAILED$" waited
grep -q "^  task 4 FAILED (exit 1:0): plughost grain: frame 20: shot/in_0020.png: " waited
grep -q "^plughost grain: frame 20: shot/in_0020.png: the PNG file ends inside a chunk$" "farm-logs/grain-${job}_4.log"
farm_same_as_reference 1 19
farm_same_as_reference 25 48
for frame in 20 21 22 23 24; do
    [ ! -e "$(printf out/grain_%04d.png $frame)" ] || { farm_say "frame $frame written after the failure"; exit 1; }
done
farm_no_temporary_left
