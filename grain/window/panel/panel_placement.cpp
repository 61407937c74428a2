/*
 * Computes a window's corner by running one centring and clamping rule over the horizontal and
 * vertical axes independently.
 */
#include "grain/window/panel/panel_placement.h"

namespace {

constexpr int kNearestEdge = 3;

int centredOn(int low, int high, int size, int screen) {
    int at = (low + high - size) / 2;  // truncates toward zero
    if (at < kNearestEdge) at = kNearestEdge;
    // Runs last: span 0..100, size 200, screen 150 gives -50, then 3, then -50.
    if (at + size > screen) at = screen - size;
    return at;
}

}  // namespace

WindowPlace panelWindowPlace(const PlacementInput& in) {
    return WindowPlace{static_cast<int16_t>(centredOn(in.left, in.right, in.width, in.screenWidth)),
                       static_cast<int16_t>(centredOn(in.top, in.bottom, in.height, in.screenHeight))};
}
