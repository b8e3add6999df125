// Font identity: ids for glyph caches, and telling the caches when a font goes away.
#include "platform/text/Font.h"

#include "platform/text/FontCaches.h"

namespace Quenbrook::Platform {

namespace {
uint64_t nextFontId = 0;
}

Font::Font() : id_(++nextFontId) {
}

Font::~Font() {
    FontCaches::NotifyReleased(id_);
}

}  // namespace Quenbrook::Platform
