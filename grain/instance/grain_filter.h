// GrainFilter: one instance of the Speckora filter. Its parameters are the
// controls of its panel; the per-frame fields belong to one process call.
#pragma once

#include <cstdint>

#include "grain/controls/host_link.h"

struct FractalNoise;
struct PanelButton;
struct PanelNumber;
struct PanelRadio;
struct PluginPanel;

enum ApplyMode : int {
    kApplyByAlpha = 0,    // grain weighted by the pixel's alpha
    kApplyFullImage = 1,  // grain everywhere, full weight
    kApplyFlagged = 2,    // weighted by alpha and the surface flag value
    kApplyUnflagged = 3,  // weighted by alpha and the inverse flag value
    kApplyDisabled = 4,   // the frame passes unchanged
    kApplyDegrain = 5,    // only from a loaded block: the degrain pass
};

inline constexpr int kChoiceLines = 5;

struct GrainFilter {
    PluginPanel* panel;  // first: the interface reaches the panel through it
    // Borrowed from the panel, which owns and destroys them.
    PanelRadio* apply;
    PanelNumber* scale;
    PanelButton* animate;
    PanelNumber* redConst;
    PanelNumber* redProp;
    PanelNumber* greenConst;
    PanelNumber* greenProp;
    PanelNumber* blueConst;
    PanelNumber* blueProp;
    PanelNumber* whiteConst;
    PanelNumber* whiteProp;
    PanelButton* clip;
    PanelNumber* clipLevel;
    PanelNumber* clipSoft;
    // Per-frame: null between process calls.
    int32_t degrainRadius;
    int32_t* grainSteps[3];      // red, green, blue: 256 entries each
    float* degrainTolerance[3];  // red, green, blue: 256 entries each
    int32_t* degrainKernel;
    FractalNoise* noise;
    // The host as the module handed it over at creation; the panel refers to it.
    HostLink host;
};

// The handler's instance callbacks. Creation takes the host the instance
// works with, and the entry that makes another instance like it (the panel's
// backup while its window is open; null: no backup is made).
using FilterCreate = void* (*)(const char** error);
void* createGrainFilter(const HostLink& host, FilterCreate createEntry, const char** error);
void destroyGrainFilter(void* instance);
const char* copyGrainFilter(void* from, void* to);
unsigned grainFilterFlags(void* instance);
const char* grainFilterDescription(void* instance);

// The selection of APPLY, as the processing and the rules read it.
int applyMode(const GrainFilter& filter);
