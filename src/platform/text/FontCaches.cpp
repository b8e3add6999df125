// Registry of glyph caches that want to hear about destroyed fonts.
#include "platform/text/FontCaches.h"

#include <map>

namespace Quenbrook::Platform {

namespace {
std::map<int, FontCaches::Listener>& Listeners() {
    // Never freed: fonts held in statics may be destroyed after every other static.
    static auto* listeners = new std::map<int, FontCaches::Listener>();
    return *listeners;
}
int lastToken = 0;
}  // namespace

int FontCaches::Add(Listener listener) {
    Listeners()[++lastToken] = std::move(listener);
    return lastToken;
}

void FontCaches::Remove(int token) {
    Listeners().erase(token);
}

void FontCaches::NotifyReleased(uint64_t fontId) {
    for (auto& [token, listener] : Listeners()) {
        listener(fontId);
    }
}

}  // namespace Quenbrook::Platform
