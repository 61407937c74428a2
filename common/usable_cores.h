// How many cores this process may run on: its affinity, as taskset, Slurm
// and containers set it, not the machine's count.
#pragma once

// At least 1.
unsigned usableCores();
