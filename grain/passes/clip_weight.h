// How much grain survives near saturation: full below the soft level, none
// from the clip level on, a smooth step between.
#pragma once

struct ClipCurve {
    bool on;       // CLIP's checked bit; off: grain everywhere in full
    double level;  // L: from here on no grain
    double soft;   // S: up to here full grain
};

// The weight at intensity v. Tested in this order: off, v >= L, v <= S, so
// that L = S divides by nothing and L decides when S > L.
double clipWeight(const ClipCurve& clip, double v);
