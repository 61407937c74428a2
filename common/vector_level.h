// The widest vector instructions the fast passes use on this processor.
// SPECKORA_VECTORS ("avx512", "avx2" or "none") lowers the level, never
// raises it: the tests run every width against the plain code that way, and
// a user can rule one out.
#pragma once

enum class VectorLevel { None, Avx2, Avx512 };

// AVX2 counts with FMA; AVX-512 with its F, BW, DQ and VL parts. Read once.
VectorLevel vectorLevel();
