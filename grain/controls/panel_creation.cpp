/*
 * Builds a panel record in three steps that between them set every field after the common part:
 * layout defaults, then resetPanel for the elements and window state, then the dispatch and colour
 * fields. CreateTwoButtonPanel goes through CreatePanel and changes only the layout. No window is
 * opened and no element is made here; the record just holds the settings for them.
 */
#include "grain/controls/panel_creation.h"

#include "common/text_field.h"
#include "grain/controls/panel_operations.h"

namespace {

// The panel's event and update slots belong to its window.
constexpr ControlOperations kPanelOperations = portableOperations(closePanel, nullptr, resetPanel);

constexpr int16_t kPanelX = 1;
constexpr int16_t kPanelY = 2;

void setLayoutDefaults(PluginPanel* panel, const char* title, void* instance, uint16_t width, uint16_t height) {
    copyTextField(panel->title, sizeof panel->title, title);
    copyTextField(panel->continueCaption, sizeof panel->continueCaption, "Continue");
    copyTextField(panel->cancelCaption, sizeof panel->cancelCaption, "Cancel");
    copyTextField(panel->pluginName, sizeof panel->pluginName, title);
    panel->displayName = "?";
    panel->dataVersion = 1.0f;
    panel->continueWidth = kDefaultContinueWidth;
    panel->cancelWidth = kDefaultCancelWidth;
    panel->instance = instance;
    panel->host = nullptr;
    panel->titleImage = panel->backgroundImage = panel->aboutImage = nullptr;
    panel->create = nullptr;
    panel->destroy = nullptr;
    panel->copy = nullptr;
    panel->width = width;
    panel->height = height;
    panel->showTitleText = 1;
    panel->titleBand = 1;
    panel->showLoadSave = 1;
    panel->showBottomSeparator = 1;
    panel->showTopSeparator = 1;
    panel->aboutArea = kDefaultAboutArea;
    panel->aboutClick = 1;
    panel->layout = kLayoutOneButton;
}

}  // namespace

PluginPanel* CreatePanel(const char* title, void* instance, uint16_t width, uint16_t height) {
    ControlCommon* body = newControlRecord(nullptr, title, kPanelX, kPanelY, kKindPanel, kPanelOperations, false,
                                           sizeof(PluginPanel));
    if (!body) return nullptr;
    // The cast relies on common being the first field of PluginPanel, and on sizeof(PluginPanel)
    // being requested above so that the fields after common have storage.
    auto* panel = reinterpret_cast<PluginPanel*>(body);
    setLayoutDefaults(panel, title, instance, width, height);
    // resetPanel does nothing unless the record's kind is kKindPanel, and it leaves result,
    // message, colours and palette alone, which is why they are set below.
    resetPanel(panelHeader(panel));
    panel->result = kResultNotHandled;
    panel->message = PanelMessage{};
    panel->colours = nullptr;
    panel->palette = nullptr;
    return panel;
}

PluginPanel* CreateTwoButtonPanel(const char* title, void* instance, uint16_t width, uint16_t height) {
    PluginPanel* panel = CreatePanel(title, instance, width, height);
    if (panel) panel->layout = kLayoutTwoButton;
    return panel;
}
