// A panel drawn as its window would show it: the title bar, every control
// with its label and value (ghosted ones greyed), what each canvas draws,
// and the OK and Cancel buttons below.
#pragma once

#include "plughost/panel_toolkit/panel_toolkit.h"
#include "plughost/panel_toolkit/raster.h"

namespace plughost {

inline constexpr int kPictureTitleHeight = 16;     // the title bar above the panel
inline constexpr Rgb kPictureDetail{24, 48, 140};  // colour 0x1006, the one the panels draw with

// Asks every canvas to draw, so it is not const.
Image renderPanel(ToolkitPanel& panel);

}  // namespace plughost
