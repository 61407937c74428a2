// The enabled flag has no saved line and no way in through the handler until
// the panel comes, so it is set on the instance itself here.
#include <gtest/gtest.h>

#include "motion/common/module_frame.h"
#include "motion/rotaval/rotaval_instance.h"
#include "plughost/host/host.h"
#include "plughost/services/memory_states.h"
#include "plughost/scene/motion_evaluation.h"

namespace {

// Checks that a disabled Rotaval instance sets nothing, and that saving and loading it gives an
// enabled one. This adapter gives evaluateRotaval the untyped signature the handler needs, so the
// tool's evaluation can run instances made directly with createRotaval. The first instance
// supplies the saved lines, and a second one reads them and is evaluated at the same time.
void evaluateThrough(void* instance, const ItemMotion* motion) {
    evaluateRotaval(*static_cast<RotavalInstance*>(instance), *motion);
}

}  // namespace

TEST(RotavalEnabled, DisabledInstanceIsSavedAndLoadedEnabled) {
    plughost::Host host;
    gMotionGlobal = plughost::hostGlobalLookup;
    plughost::SceneItem& driver = host.scene.add(kItemObject, "Driver");
    driver.position.constant = {0.25, 0.0, 0.0};
    plughost::SceneItem& cycler = host.scene.add(kItemObject, "Cycler");
    cycler.position.function = [](double t) { return plughost::Vec3{t, 0.0, 0.0}; };
    ItemMotionHandler handler{};
    handler.evaluate = evaluateThrough;

    RotavalInstance* disabled = createRotaval(cycler.id);
    ASSERT_NE(disabled, nullptr);
    plughost::MemoryLoadState naming(std::vector<std::string>{"Rotaval Driver"});
    loadRotaval(*disabled, naming.state());
    disabled->enabled = 0;
    EXPECT_TRUE(plughost::evaluateMotion(handler, disabled, host.scene, cycler.id, 0, 0.75).sets.empty());

    plughost::MemorySaveState saver;
    saveRotaval(*disabled, saver.state());
    RotavalInstance* loaded = createRotaval(cycler.id);
    ASSERT_NE(loaded, nullptr);
    // Cleared before loading, so the 1 expected afterwards can only come from loadRotaval and not
    // from createRotaval.
    loaded->enabled = 0;
    plughost::MemoryLoadState loader(saver.lines());
    loadRotaval(*loaded, loader.state());
    EXPECT_EQ(loaded->enabled, 1);
    plughost::MotionResult result = plughost::evaluateMotion(handler, loaded, host.scene, cycler.id, 0, 0.75);
    // At time 0.75 the cycler's own X is 0.75, so 0.25 shows that the driver's position was taken.
    EXPECT_DOUBLE_EQ(result.position[0], 0.25);

    destroyRotaval(disabled);
    destroyRotaval(loaded);
}
