// The wide degrain fit in sixteen lanes: this file alone is compiled for
// AVX-512 (F, BW, DQ and VL).
#include "grain/degrain/degrain_fit_wide.h"

#if WIDE_DEGRAIN
#include "grain/degrain/degrain_fit_lanes.h"

const WideDegrainRow degrainRowAvx512 = degrainRowLanes<Lanes<16>>;
#endif
