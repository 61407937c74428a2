/*
 * Creates, copies, destroys and describes filter instances. Creation takes a hold on the shared
 * grain tables, then makes a zeroed record, its panel, the pictures and the controls; a failure
 * after the hold undoes what was made and gives the hold back. Destruction uses the same
 * releaseInstance, so a finished instance gives up its hold once. The flags and the description
 * follow from the apply mode alone.
 */
#include "grain/instance/grain_filter.h"

#include <cstring>

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/controls/panel_creation.h"
#include "grain/tables/allocation.h"
#include "grain/tables/grain_tables.h"
#include "grain/instance/enabling_rules.h"
#include "grain/instance/filter_name.h"
#include "grain/instance/parameter_set.h"
#include "grain/images/packed_artwork.h"
#include "grain/images/packed_image.h"
#include "grain/images/panel_image.h"

namespace {

constexpr uint16_t kPanelWidth = 363;
constexpr uint16_t kPanelHeight = 443;

GrainFilter* asFilter(void* instance) { return static_cast<GrainFilter*>(instance); }

void onPanelShow(ControlCommon* body) {
    // The cast needs the ControlCommon to lie at the very start of PluginPanel.
    auto* panel = reinterpret_cast<PluginPanel*>(body);
    if (panel && panel->instance) applyEnablingRules(*asFilter(panel->instance));
}

bool decodeImages(PluginPanel& panel) {
    // All three are decoded even if one fails; a failed one stays null, which destroyPanelImage
    // accepts.
    panel.titleImage = DecodePackedImage(packedTitleImage());
    panel.backgroundImage = DecodePackedImage(packedBackgroundImage());
    panel.aboutImage = DecodePackedImage(packedAboutImage());
    return panel.titleImage && panel.backgroundImage && panel.aboutImage;
}

void configurePanel(PluginPanel& panel, const HostLink& host, FilterCreate createEntry) {
    copyTextField(panel.pluginName, kPanelTextSize, kFilterName);
    panel.dataVersion = 1.0f;
    // The panel keeps this address, so host must live as long as the panel: the caller passes the
    // instance's own copy, not its own argument.
    panel.host = &host;
    panel.create = createEntry;
    panel.destroy = destroyGrainFilter;
    panel.copy = copyGrainFilter;
    panel.common.onShow = onPanelShow;
    panel.showTitleText = 0;
    panel.displayName = kFilterName;
    panel.aboutArea = PanelArea{2, 2, static_cast<uint16_t>(panel.width - 2), 31};
}

// Frees what the instance owns; the hold on the tables is the caller's.
void releaseInstance(GrainFilter* filter) {
    if (PluginPanel* panel = filter->panel) {
        // The image pointers lie inside the panel, so they are released and cleared before the
        // panel goes.
        for (PanelImage** image : {&panel->titleImage, &panel->backgroundImage, &panel->aboutImage}) {
            destroyPanelImage(*image);
            *image = nullptr;
        }
        destroyPanel(panel);
    }
    grainRelease(filter);
}

}  // namespace

void* createGrainFilter(const HostLink& host, FilterCreate createEntry, const char** error) {
    if (acquireGrainTables(host.lookup) != kGrainTablesAcquired) {
        if (error) *error = "Cannot Precompute";
        return nullptr;
    }
    auto* filter = static_cast<GrainFilter*>(grainAllocate(sizeof(GrainFilter)));
    if (filter) {
        // Zeroing comes before any field is set: a half-built instance then has null for each part
        // not yet made, which releaseInstance and the enabling rules test for.
        std::memset(filter, 0, sizeof *filter);
        filter->host = host;
        filter->panel = CreateTwoButtonPanel("S", filter, kPanelWidth, kPanelHeight);
    }
    bool built = filter && filter->panel;
    if (built) {
        configurePanel(*filter->panel, filter->host, createEntry);
        // Controls are made only once all the pictures are there; either failure takes the shared
        // way out below.
        built = decodeImages(*filter->panel) && createParameterControls(*filter);
    }
    if (!built) {
        if (filter) releaseInstance(filter);
        // Needed even when the record itself could not be allocated, because the hold was taken
        // before it.
        releaseGrainTables(host.lookup);
        if (error) *error = "Error Allocating Instance.. restart LightWave or reboot?";
        return nullptr;
    }
    if (error) *error = nullptr;
    return filter;
}

void destroyGrainFilter(void* instance) {
    if (!instance) return;
    GrainFilter* filter = asFilter(instance);
    // Copied out first: releaseInstance frees the record that holds it, and the tables are
    // released after that.
    const GlobalFunc lookup = filter->host.lookup;
    releaseInstance(filter);
    releaseGrainTables(lookup);
}

// Returns null on success and a message otherwise; both instances must exist already, as only
// their panels are copied.
const char* copyGrainFilter(void* from, void* to) {
    if (!from || !to) return "Bad Copy instance!";
    if (copyPanel(asFilter(from)->panel, asFilter(to)->panel) != 0) return "Copy Failed";
    return nullptr;
}

unsigned grainFilterFlags(void* instance) {
    if (!instance) return 0;
    int mode = applyMode(*asFilter(instance));
    // Only the two modes that weigh grain by the surface flag value return 1.
    return (mode == kApplyFlagged || mode == kApplyUnflagged) ? 1u : 0u;
}

const char* grainFilterDescription(void* instance) {
    if (!instance) return "NULL INSTANCE ERROR";
    switch (applyMode(*asFilter(instance))) {
        case kApplyDisabled: return kDisabledDescription.data();
        case kApplyDegrain: return "Degrain Image";
        default: return kFilterName;
    }
}
