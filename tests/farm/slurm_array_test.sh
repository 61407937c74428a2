#!/bin/bash
# An 8-task Slurm job array over 48 frames, submitted by farm/slurm-grain,
# gives files byte-identical to one run over the whole range.
#   slurm_array_test.sh PLUGHOST SOURCE_DIR
set -euo pipefail
PLUGHOST=$1 SOURCE=$2
cd "$SOURCE"
. tests/farm/services.sh
. tests/farm/shot.sh
farm_need munged slurmctld slurmd sbatch
farm_begin
farm_start_slurm 8
farm_make_shot

logs=$FARM_TMP/logs
job=$(farm/slurm-grain submit --tasks 8 --logs "$logs" --cpus-per-task=1 --time=5 -- \
    "$PLUGHOST" grain "$FARM_TMP/shot/in_%04d.png" "$FARM_TMP/out/grain_%04d.png" --frames 1-48 $FARM_GRAIN_OPTIONS)
[[ $job =~ ^[0-9]+$ ]] || { farm_say "submit printed '$job', not a job id"; exit 1; }
timeout 120 farm/slurm-grain wait "$job" --logs "$logs"
farm/slurm-grain status "$job" --logs "$logs" | grep -q "48 of 48 frames done; tasks: 8 COMPLETED"
farm_same_as_reference 1 48
[ "$(ls "$logs"/grain-"$job"_*.log | wc -l)" -eq 8 ] || { farm_say "not one log a task"; exit 1; }
grep -q "chunk 3/8 on .* with 1 CPU" "$logs/grain-${job}_3.log"
farm_no_temporary_left
