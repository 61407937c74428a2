// Paints a rectangle of a panel's background: the flat (98, 98, 98) title
// band, then the background image tiled below it, clipped so that the
// panel's rightmost column and bottom row stay for the frame (the image
// never reaches the row above the bottom one either).
#pragma once

struct PluginPanel;

// left, top, right, bottom in window coordinates, right and bottom exclusive.
// Does nothing while the panel has no window device context.
void paintBackground(PluginPanel& panel, int left, int top, int right, int bottom);
