// Still pictures for the gallery screens, through the still loader: full size for the viewer, or reduced
// to a thumbnail. The still's archive is closed once its picture is decoded; the picture stays.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

class StillPictures {
  public:
    // The still `id` ("001_02_01": character, still number, variant) at its own size. A missing archive or
    // picture raises AssetBundleError naming both.
    static std::shared_ptr<Quenbrook::Platform::Sprite> Load(const std::string& id);
    // The same picture reduced to `width` x `height` pixels (never beyond its own size), each pixel the
    // average of those it covers; the full picture is released at once.
    static std::shared_ptr<Quenbrook::Platform::Sprite> LoadReduced(const std::string& id, int width,
                                                                    int height);
};
