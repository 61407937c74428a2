#!/bin/bash
# The README's Slurm recipe: an 8-task job array over 48 frames gives files
# byte-identical to one run over the whole range, one log a task, and each
# task's workers are the CPUs it was given.
#   slurm_array_test.sh PLUGHOST SOURCE_DIR
set -euo pipefail
PLUGHOST=$1 SOURCE=$2
. "$SOURCE/tests/farm/services.sh"
. "$SOURCE/tests/farm/shot.sh"
farm_need munged slurmctld slurmd sbatch
farm_begin
farm_start_slurm 32
farm_make_shot

job=$(farm/slurm-grain submit --tasks 8 --cpus-per-task=4 --time=30 -- \
    plughost grain shot/in_%04d.png out/grain_%04d.png --frames 1-48 \
    --settings assets/presets/16mm.grain)
[[ $job =~ ^[0-9]+$ ]] || { farm_say "submit printed '$job', not a job id"; exit 1; }
timeout 120 farm/slurm-grain wait "$job"
farm/slurm-grain status "$job" | grep -q "^job $job: 48 of 48 frames done; tasks: 8 COMPLETED$"
farm_same_as_reference 1 48
[ "$(ls farm-logs/grain-"$job"_*.log | wc -l)" -eq 8 ] || { farm_say "not one log a task"; exit 1; }
grep -q "^grain-task: chunk 3/8 on .* with 4 CPU(s): plughost grain" "farm-logs/grain-${job}_3.log"
grep -q "^shot/in_0013.png -> out/grain_0013.png " "farm-logs/grain-${job}_3.log"
farm_no_temporary_left
