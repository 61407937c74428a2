/*
 * Loads a motion module, activates its handler and works instances through the table this fills.
 * Each panel opening is a separate activation on an instance, during which the host's panel script
 * can call back into the test. Instances keep a reference to the handler table, so the module
 * object has to outlive them.
 */
#include "tests/support/motion/motion_module.h"

#include <gtest/gtest.h>

namespace testing_support {

MotionModule::MotionModule(const std::string& moduleName, const std::string& server, ModuleLoad load)
    : serverName(server) {
    std::string path = plughost::modulePath(moduleName);
    bool opened = load == ModuleLoad::Fresh ? file.openFreshCopy(path) : file.open(path);
    if (!opened) {
        ADD_FAILURE() << file.error();
        // The handler table stays zeroed and activationResult stays -1; a MotionInstance made from
        // that table then holds null.
        return;
    }
    activationResult = activate(3, handler);
}

int MotionModule::activate(int version, ItemMotionHandler& table) const {
    // The caller names the table, so a test can try another version without touching the member
    // handler.
    return file.activate("ItemMotionHandler", serverName, version, &table);
}

int MotionModule::openPanel(void* instance) const {
    return file.activate("ItemMotionInterface", serverName, 3, instance);
}

int MotionModule::openPanel(void* instance, const std::function<void(plughost::ToolkitPanel&)>& user) {
    host.panels.onOpen(user);
    // The host counts openings over its whole life, so the check below compares with the count
    // before this one.
    int opensBefore = host.panels.opens();
    int result = openPanel(instance);
    EXPECT_EQ(host.panels.opens(), opensBefore + 1) << "the panel was not opened";
    // Taken out again so that a later opening does not run a function whose captured variables may
    // be gone.
    host.panels.onOpen(nullptr);
    return result;
}

MotionInstance::MotionInstance(const ItemMotionHandler& handler, ItemID item) : handler_(handler), instance_(nullptr) {
    const char* error = nullptr;
    if (handler_.create) instance_ = handler_.create(&error, item);
}

MotionInstance::~MotionInstance() {
    if (instance_) handler_.destroy(instance_);
}

std::vector<std::string> MotionInstance::save() const {
    plughost::MemorySaveState saver;
    EXPECT_EQ(handler_.save(instance_, saver.state()), nullptr);
    return saver.lines();
}

void MotionInstance::load(const std::vector<std::string>& lines) const {
    plughost::MemoryLoadState loader(lines);
    EXPECT_EQ(handler_.load(instance_, loader.state()), nullptr);
}

plughost::MotionResult MotionInstance::evaluate(const plughost::Scene& scene, ItemID item, double time) const {
    return plughost::evaluateMotion(handler_, instance_, scene, item, 0, time);
}

}  // namespace testing_support
