// The stand-in host's scene at the sizes a crowd shot reaches: reading a
// scene text of many items and keys, a name lookup as the tracking
// modifiers make it (every item walked through "LW Item Info", the bones of
// every object), and a key looked up on a long track. Each should grow
// with the scene, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "plughost/scene/scene.h"
#include "plughost/scene/scene_text.h"

namespace {

// `items` objects, each with a bone, the last object with `keys` keys given last first.
std::string crowdText(int items, int keys) {
    std::string text = "fps 30\nframes 0 60\n";
    for (int i = 0; i < items; ++i)
        text += "object O" + std::to_string(i) + "\nbone B" + std::to_string(i) + " O" + std::to_string(i) + "\n";
    for (int key = keys; key > 0; --key) text += "position " + std::to_string(key) + " 0 1 2\n";
    return text;
}

void ReadSceneText(benchmark::State& state) {
    const std::string text = crowdText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        plughost::Scene scene;
        std::string error;
        benchmark::DoNotOptimize(plughost::readSceneText(text, scene, error));
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) * 2 + state.range(1)));
}
BENCHMARK(ReadSceneText)
    ->Args({1000, 1000})
    ->Args({16000, 20000})
    ->Args({100000, 200000})
    ->Unit(benchmark::kMillisecond);

// A name no item has: every object, light and camera, then every bone of every object.
void WalkEveryItemAndBone(benchmark::State& state) {
    plughost::Scene scene;
    std::string error;
    plughost::readSceneText(crowdText(static_cast<int>(state.range(0)), 0), scene, error);
    plughost::setCurrentScene(&scene);
    const ItemInfo& info = *scene.itemInfo();
    for (auto _ : state) {
        int seen = 0;
        for (int type : {kItemObject, kItemLight, kItemCamera})
            for (ItemID item = info.first(type, 0); item; item = info.next(item)) seen += info.name(item)[0] == '?';
        for (ItemID object = info.first(kItemObject, 0); object; object = info.next(object))
            for (ItemID bone = info.first(kItemBone, object); bone; bone = info.next(bone))
                seen += info.name(bone)[0] == '?';
        benchmark::DoNotOptimize(seen);
    }
    plughost::setCurrentScene(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(WalkEveryItemAndBone)->Arg(1000)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond);

void KeyOnALongTrack(benchmark::State& state) {
    plughost::Track track;
    for (int key = 0; key < state.range(0); ++key) track.addKey(key, {1.0 * key, 0.0, 0.0});
    double time = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.at(time));
        time = time + 7.25 > static_cast<double>(state.range(0)) ? 0.5 : time + 7.25;
    }
}
BENCHMARK(KeyOnALongTrack)->Arg(1000)->Arg(200000);

}  // namespace
