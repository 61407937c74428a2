// A motion module loaded through its module file with a stand-in host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/item_motion.h"
#include "plughost/host/host.h"
#include "plughost/services/memory_states.h"
#include "plughost/loading/module_file.h"
#include "plughost/scene/motion_evaluation.h"

namespace testing_support {

// Shared: the module file as the process has it loaded. Fresh: a private copy
// whose module-wide values start as at load time.
enum class ModuleLoad { Shared, Fresh };

class MotionModule {
public:
    // Loads NAME beside the test and activates its handler with version 3.
    MotionModule(const std::string& moduleName, const std::string& serverName, ModuleLoad load = ModuleLoad::Shared);

    plughost::Host host;
    plughost::ModuleFile file;
    ItemMotionHandler handler{};
    std::string serverName;
    int activationResult = -1;

    int activate(int version, ItemMotionHandler& table) const;
    // The interface activation: the panel on `instance`, run by the host's panel script.
    int openPanel(void* instance) const;
    // The same with `user` playing the user while the panel is open; a panel
    // that does not open fails the test.
    int openPanel(void* instance, const std::function<void(plughost::ToolkitPanel&)>& user);
};

// An instance destroyed with its module's destroy.
class MotionInstance {
public:
    MotionInstance(const ItemMotionHandler& handler, ItemID item);
    ~MotionInstance();
    MotionInstance(const MotionInstance&) = delete;
    MotionInstance& operator=(const MotionInstance&) = delete;

    void* get() const { return instance_; }
    std::vector<std::string> save() const;
    void load(const std::vector<std::string>& lines) const;
    plughost::MotionResult evaluate(const plughost::Scene& scene, ItemID item, double time) const;

private:
    const ItemMotionHandler& handler_;
    void* instance_;
};

}  // namespace testing_support
