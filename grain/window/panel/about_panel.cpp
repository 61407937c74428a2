// The about panel: a nested one-button panel on the filter panel's about
// image, which stays the filter panel's.
#include "grain/controls/control_list.h"
#include "grain/controls/panel_creation.h"
#include "grain/window/panel/panel_window.h"

namespace {

constexpr uint16_t kAboutWidth = 324;
constexpr uint16_t kAboutHeight = 275;

}  // namespace

void OpenAboutPanel(PluginPanel* panel) {
    if (!panel) return;
    PluginPanel* about = CreatePanel("", nullptr, kAboutWidth, kAboutHeight);
    if (!about) return;
    about->host = panel->host;
    about->backgroundImage = panel->aboutImage;
    about->titleImage = nullptr;
    about->aboutImage = nullptr;
    about->aboutClick = 0;
    about->titleBand = 0;
    about->showTitleText = 0;
    about->showTopSeparator = 0;
    about->showBottomSeparator = 0;
    RunPanelModal(about);
    about->backgroundImage = nullptr;
    destroyPanel(about);
}
