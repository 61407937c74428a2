#!/bin/bash
# The README's GNU parallel recipe over ssh, its machines node1 and node2
# both 127.0.0.1 (an sshd this test starts) sharing the folder: files
# byte-identical to one run.
#   parallel_ssh_test.sh PLUGHOST SOURCE_DIR
set -euo pipefail
PLUGHOST=$1 SOURCE=$2
. "$SOURCE/tests/farm/services.sh"
. "$SOURCE/tests/farm/shot.sh"
farm_need sshd ssh ssh-keygen parallel
farm_begin
farm_start_sshd
farm_make_shot

export PARALLEL_SSH="ssh -F $FARM_SSH_CONFIG"
parallel -S 4/node1,4/node2 --workdir . --env PATH \
    plughost grain shot/in_%04d.png out/grain_%04d.png --frames 1-48 \
    --settings assets/presets/16mm.grain --chunk {}/8 ::: $(seq 8) 2>parallel.log ||
    { cat parallel.log >&2; exit 1; }
farm_same_as_reference 1 48
farm_no_temporary_left
[ "$(grep -c 'Accepted publickey' "$FARM_TMP/ssh/sshd.out")" -ge 2 ] || { farm_say "the jobs did not go over ssh"; exit 1; }
