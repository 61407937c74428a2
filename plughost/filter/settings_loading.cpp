/*
 * Both entry points wrap their input in a memory-backed load state and pass it to one helper,
 * which calls the handler's load and turns a returned message into the error text.
 */
#include "plughost/filter/settings_loading.h"

#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"

namespace plughost {

namespace {

bool loadState(const ImageFilterHandler& handler, void* instance, Host& host, const LoadState* state,
               const std::string& what, std::string& error) {
    // Cleared first, so that the errors collected below come from this load and not from an
    // earlier one.
    host.messages.clear();
    const char* message = handler.load(instance, state);
    if (!message) return true;
    error = what + " rejected: " + printableText(message);
    // The returned message comes first, then the second line of each logged error that has one, in
    // brackets.
    for (const Message& m : host.messages.messages())
        if (m.kind == MessageKind::Error && !m.line2.empty()) error += " (" + printableText(m.line2) + ")";
    return false;
}

}  // namespace

bool loadSettingsBytes(const ImageFilterHandler& handler, void* instance, Host& host, const std::string& bytes,
                       const std::string& what, std::string& error) {
    MemoryLoadState file(MemoryLoadState::Bytes{bytes});
    return loadState(handler, instance, host, file.state(), what, error);
}

bool loadSettingsList(const ImageFilterHandler& handler, void* instance, Host& host,
                      const std::vector<FilterSetting>& sets, const std::string& what, std::string& error) {
    if (sets.empty()) return true;
    // A named local, so the state outlives the load call that reads from it.
    MemoryLoadState block(blockLines(filterSettingsBlock(sets)));
    return loadState(handler, instance, host, block.state(), what, error);
}

}  // namespace plughost
