/*
 * Fades grain out towards the clip level; halfway between S and L half remains.
 */
#include "grain/passes/clip_weight.h"

double clipWeight(const ClipCurve& clip, double v) {
    if (!clip.on) return 1.0;
    if (v >= clip.level) return 0.0;
    if (v <= clip.soft) return 1.0;
    double u = (clip.level - v) / (clip.level - clip.soft);
    return u * u * (3.0 - 2.0 * u);
}
