// Pictures that scene and template files name, taken from the archives.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace Quenbrook {

class ArchiveSprites {
  public:
    // "ARCHIVE/NAME" is the picture NAME of the archive ARCHIVE (everything before the last "/"); a name
    // without "/" is a picture of the file's own archive, when the file is a template read from one
    // (its source name "ARCHIVE/TEMPLATE"). Null when there is no such archive or picture; a picture
    // that does not decode raises its error. A picture is decoded once per opening of its archive and
    // shared while anything holds it.
    static std::shared_ptr<Platform::Sprite> Find(const std::string& name, const std::string& file);
    // Makes scene and template files find their pictures here.
    static void Install();
};

}  // namespace Quenbrook
