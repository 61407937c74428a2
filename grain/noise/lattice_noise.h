// The lattice noise G: tricubic Hermite interpolation of the random gradients
// at the eight corners of the lattice cell around a point. Zero at every
// lattice point, with that corner's gradient as its slope there; repeats every
// 65536 units along each axis.
#pragma once

#include "grain/tables/grain_tables.h"

double latticeNoise(const GrainTables& tables, const double point[3]);
