// Fuzzing the loaders of the modifiers that track another item: a stand-in
// host whose scene holds the items the seeds name, so that loaded settings
// go on to their panel and to evaluate against real motion, and the one run
// every input gets.
#pragma once

#include "fuzz/line_script.h"
#include "host/item_motion.h"
#include "motion/common/module_frame.h"
#include "plughost/host/host.h"
#include "plughost/services/memory_states.h"

// The user of a panel opened on what was loaded: every switch flipped, every
// popup run through its choices and left on its last, every number entered
// as it shows, then confirmed, so that the loaded values are written back.
inline void playEveryControl(plughost::ToolkitPanel& panel) {
    for (const auto& control : panel.controls) {
        switch (control->kind) {
            case plughost::ControlKind::Boolean:
            case plughost::ControlKind::BooleanButton: control->press(); break;
            case plughost::ControlKind::Choice:
                for (int choice = 0; choice < control->textCount(); ++choice) control->choose(choice);
                break;
            case plughost::ControlKind::Number: control->enter(control->number); break;
            default: break;
        }
    }
    panel.confirm();
}

inline plughost::Host& trackingSceneHost() {
    static plughost::Host* host = [] {
        auto* made = new plughost::Host;
        plughost::Scene& scene = made->scene;
        plughost::SceneItem& driver = scene.add(kItemObject, "Driver");
        driver.position.addKey(0.0, {0.0, 0.0, 0.0});
        driver.position.addKey(2.0, {4.0, 1.0, -2.0});
        driver.rotation.addKey(0.0, {0.0, 0.0, 0.0});
        driver.rotation.addKey(2.0, {1.5, -0.5, 0.25});
        ItemID driverID = driver.id;  // adding items moves them
        scene.add(kItemObject, "Leader").position.function = [](double t) { return plughost::Vec3{t, t * t, -t}; };
        scene.add(kItemBone, "Arm", driverID).position.constant = {0.0, 1.0, 0.0};
        scene.add(kItemLight, "Lamp").position.addKey(1.0, {1.0, 2.0, 3.0});
        scene.add(kItemCamera, "Cam");
        made->panels.onOpen(playEveryControl);
        return made;
    }();
    gMotionGlobal = plughost::hostGlobalLookup;
    host->services.clearLookups();  // the host remembers every lookup; a fuzz run makes millions
    return *host;
}

// The evaluated item's own motion: zeros in, nothing kept.
inline void getZeroMotion(int, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
inline void setNoMotion(int, const double*) {}

template <class Instance>
struct TrackingLoaderOps {
    Instance* (*create)(ItemID item);
    void (*destroy)(Instance*);
    void (*load)(Instance&, const LoadState*);
    void (*save)(const Instance&, const SaveState*);
    void (*evaluate)(Instance&, const ItemMotion&);
    int (*runPanel)(GlobalFunc global, Instance* instance);
};

// Loads what the state reads, shows the panel, evaluates at times a host
// might choose (ending back before the start) and saves.
template <class Instance>
int fuzzTrackingLoad(const LoadState& state, const TrackingLoaderOps<Instance>& ops) {
    trackingSceneHost();
    Instance* instance = ops.create(0x1001);
    if (!instance) return 0;
    ops.load(*instance, &state);
    ops.runPanel(plughost::hostGlobalLookup, instance);
    for (double t : {-1.0, 0.0, 0.5, 2.0, 10.0, 0.25}) {
        ItemMotion motion{1, 0, t, getZeroMotion, setNoMotion};
        ops.evaluate(*instance, motion);
    }
    plughost::MemorySaveState saved;
    ops.save(*instance, saved.state());
    ops.destroy(instance);
    return 0;
}

// The input as lines from a host that misbehaves as the input's first byte says.
template <class Instance>
int fuzzTrackingLoader(const uint8_t* data, size_t size, const TrackingLoaderOps<Instance>& ops) {
    FuzzLineScript script(data, size);
    return fuzzTrackingLoad(script.loadState(), ops);
}
