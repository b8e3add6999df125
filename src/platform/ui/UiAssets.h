// How scene and template files name pictures, fonts and materials: resolvers that the asset layer installs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/text/Font.h"

namespace Quenbrook::Platform {

// Each resolver gets the name written in the file and the file's source name (for example the archive
// template "ui/title/Dialog"), so it can look in the same archive first. It returns null when it has
// no such asset; the field reader then reports "<file>: <object>: <field>: no sprite "NAME"".
class UiAssets {
  public:
    using SpriteResolver =
        std::function<std::shared_ptr<Sprite>(const std::string& name, const std::string& file)>;
    using FontResolver =
        std::function<std::shared_ptr<Font>(const std::string& name, const std::string& file)>;
    using MaterialResolver =
        std::function<std::shared_ptr<Material>(const std::string& name, const std::string& file)>;

    static void SetSpriteResolver(SpriteResolver resolver);
    static void SetFontResolver(FontResolver resolver);
    static void SetMaterialResolver(MaterialResolver resolver);

    static std::shared_ptr<Sprite> FindSprite(const std::string& name, const std::string& file);
    static std::shared_ptr<Font> FindFont(const std::string& name, const std::string& file);
    // A material from a file is a copy of the asset, so controls can change their properties alone.
    static std::shared_ptr<Material> FindMaterial(const std::string& name, const std::string& file);

    // Removes every resolver (tests).
    static void Reset();
};

}  // namespace Quenbrook::Platform
