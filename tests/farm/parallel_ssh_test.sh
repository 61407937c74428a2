#!/bin/bash
# The README's GNU parallel recipe over ssh, with 127.0.0.1 (an sshd this
# test starts) as the machines: files byte-identical to one run.
#   parallel_ssh_test.sh PLUGHOST SOURCE_DIR
set -euo pipefail
PLUGHOST=$1 SOURCE=$2
cd "$SOURCE"
. tests/farm/services.sh
. tests/farm/shot.sh
farm_need sshd ssh ssh-keygen parallel
farm_begin
farm_start_sshd
farm_make_shot

# Two sshlogins reaching the same machine stand for two machines sharing
# the folder.
export PARALLEL_SSH="ssh -F $FARM_SSH_CONFIG"
parallel -S 4/farmnode,4/root@farmnode --workdir "$PWD" --halt now,fail=1 \
    "$PLUGHOST" grain "$FARM_TMP/shot/in_%04d.png" "$FARM_TMP/out/grain_%04d.png" --frames 1-48 \
    $FARM_GRAIN_OPTIONS --chunk {}/8 ::: $(seq 8) 2>"$FARM_TMP/parallel.log" ||
    { cat "$FARM_TMP/parallel.log" >&2; exit 1; }
farm_same_as_reference 1 48
farm_no_temporary_left
