# shellcheck shell=bash
# Services for the farm tests, each started by the test itself on 127.0.0.1
# with its state and logs in the test's own folder, and stopped by process
# id whatever way the test ends. Sourced by a test after `set -eu`:
#
#   . tests/farm/services.sh
#   farm_begin                # $FARM_TMP, the trap that stops everything
#   farm_start_slurm 32       # munged, slurmctld, slurmd of 32 CPUs; SLURM_CONF set
#   farm_start_sshd           # $FARM_SSH_PORT, $FARM_SSH_CONFIG for ssh -F
#
# Nothing here looks for a process by name: other runs (another build's
# tests, a CI run) may run the same daemons on the same machine at once, so
# every port is a free one chosen now and every path is under $FARM_TMP.

FARM_PIDS=""

farm_say() { echo "farm test: $*" >&2; }

# Skips (CTest's code 77) where the services cannot run: not root, or a
# program missing. CI runs as root with tools/setup's packages.
farm_need() {
    if [ "$(id -u)" -ne 0 ]; then farm_say "skipped: the services need root"; exit 77; fi
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || { farm_say "skipped: $program is not installed"; exit 77; }
    done
}

farm_begin() {
    # Slurm's commands here reach this test's cluster only, never one the
    # machine may belong to.
    unset SLURM_CONF
    FARM_SLURM=""
    FARM_TMP=$(mktemp -d /tmp/farm-test.XXXXXX)
    chmod 755 "$FARM_TMP"
    trap farm_end EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# Stops, youngest first, every service this test started, then removes the
# folder (kept with FARM_KEEP=1, or after a failure, for its logs).
farm_end() {
    local status=$? pid
    trap - EXIT INT TERM HUP
    # A job's step processes are the node's own, not this shell's children:
    # they end with their jobs, which must end while the daemons still run.
    if [ -n "$FARM_SLURM" ]; then
        scancel --quiet --partition=farm >/dev/null 2>&1 || true
        farm_wait_for "the jobs' end" 30 farm_no_jobs || true
    fi
    for pid in $FARM_PIDS; do kill "$pid" 2>/dev/null || true; done
    for pid in $FARM_PIDS; do farm_reap "$pid"; done
    if [ "$status" -eq 0 ] && [ -z "${FARM_KEEP:-}" ]; then rm -rf "$FARM_TMP"
    else farm_say "logs kept in $FARM_TMP"; fi
    exit "$status"
}

# Waits up to 10 s for a service to end after its TERM, then kills it.
farm_reap() {
    local tries=0
    while kill -0 "$1" 2>/dev/null && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

farm_started() { FARM_PIDS="$1 $FARM_PIDS"; }

# $1 distinct TCP ports of 127.0.0.1 that nothing listens on now, one a line.
farm_free_ports() {
    python3 -c '
import socket, sys
held = [socket.socket() for _ in range(int(sys.argv[1]))]
for s in held: s.bind(("127.0.0.1", 0))
for s in held: print(s.getsockname()[1])' "$1"
}

# Waits up to $2 seconds for the command $3... to succeed; fails naming $1.
farm_wait_for() {
    local what=$1 seconds=$2 tries=0
    shift 2
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt $((seconds * 10)) ]; then farm_say "$what did not come up in $seconds s"; return 1; fi
        sleep 0.1
    done
}

farm_start_munge() {
    local dir=$FARM_TMP/munge
    mkdir -p "$dir"
    mungekey --create --keyfile="$dir/munge.key" 2>/dev/null || dd if=/dev/urandom of="$dir/munge.key" bs=1024 count=1 2>/dev/null
    chown -R munge:munge "$dir"
    chmod 700 "$dir"
    chmod 400 "$dir/munge.key"
    FARM_MUNGE_SOCKET=$dir/munge.socket
    setpriv --reuid=munge --regid=munge --init-groups munged --foreground --force \
        --socket="$FARM_MUNGE_SOCKET" --key-file="$dir/munge.key" --pid-file="$dir/munged.pid" \
        --log-file="$dir/munged.log" --seed-file="$dir/munged.seed" >>"$dir/munged.out" 2>&1 &
    farm_started $!
    farm_wait_for munged 10 munge --socket="$FARM_MUNGE_SOCKET" --no-input
}

# A cluster of one node, localhost on 127.0.0.1, of $1 CPUs, in partition
# "farm"; no accounting, processes tracked by their parents.
farm_start_slurm() {
    farm_start_munge
    local dir=$FARM_TMP/slurm ports
    mkdir -p "$dir/state" "$dir/spool"
    SLURM_CONF=$dir/slurm.conf
    export SLURM_CONF
    ports=$(farm_free_ports 2)
    cat >"$SLURM_CONF" <<CONF
ClusterName=farmtest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(echo "$ports" | sed -n 1p)
SlurmdPort=$(echo "$ports" | sed -n 2p)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$FARM_MUNGE_SOCKET
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SlurmdParameters=config_overrides
ReturnToService=2
MpiDefault=none
MailProg=/bin/true
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$1 State=UNKNOWN
PartitionName=farm Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
    slurmctld -D -f "$SLURM_CONF" >>"$dir/slurmctld.out" 2>&1 &
    farm_started $!
    FARM_SLURM=started
    farm_wait_for slurmctld 20 scontrol ping
    slurmd -D -N localhost -f "$SLURM_CONF" >>"$dir/slurmd.out" 2>&1 &
    farm_started $!
    farm_wait_for "the Slurm node" 30 farm_node_idle
}

farm_node_idle() { sinfo -h -N -o %t | grep -qx idle; }
farm_no_jobs() { [ -z "$(squeue -h -o %i)" ]; }

# sshd on a free port of 127.0.0.1 with a host key made now, letting in a
# key made now; ssh -F $FARM_SSH_CONFIG node1 (or node2) reaches it, and so does
# GNU parallel with PARALLEL_SSH set to that.
farm_start_sshd() {
    local dir=$FARM_TMP/ssh
    mkdir -p "$dir"
    chmod 700 "$dir"
    FARM_SSH_PORT=$(farm_free_ports 1)
    ssh-keygen -q -t ed25519 -N "" -f "$dir/host_key"
    ssh-keygen -q -t ed25519 -N "" -f "$dir/client_key"
    cp "$dir/client_key.pub" "$dir/authorized_keys"
    echo "[127.0.0.1]:$FARM_SSH_PORT $(cat "$dir/host_key.pub")" >"$dir/known_hosts"
    cat >"$dir/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $FARM_SSH_PORT
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile $dir/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
AcceptEnv none
CONF
    FARM_SSH_CONFIG=$dir/ssh_config
    cat >"$FARM_SSH_CONFIG" <<CONF
Host node1 node2
    HostName 127.0.0.1
    Port $FARM_SSH_PORT
    User root
    IdentityFile $dir/client_key
    IdentitiesOnly yes
    UserKnownHostsFile $dir/known_hosts
    StrictHostKeyChecking yes
    BatchMode yes
CONF
    # sshd checks for its privilege separation folder, which only the
    # service's start would make.
    mkdir -p /run/sshd
    "$(command -v sshd)" -D -e -f "$dir/sshd_config" >>"$dir/sshd.out" 2>&1 &
    farm_started $!
    farm_wait_for sshd 20 ssh -F "$FARM_SSH_CONFIG" node1 true
}
