// The wide degrain fit in eight lanes: this file alone is compiled for AVX2
// and FMA.
#include "grain/degrain/degrain_fit_wide.h"

#if WIDE_DEGRAIN
#include "grain/degrain/degrain_fit_lanes.h"

const WideDegrainRow degrainRowAvx2 = degrainRowLanes<Lanes<8>>;
#endif
