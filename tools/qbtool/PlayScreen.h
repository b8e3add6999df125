// The screen of "qbtool play": the scenario's stage scene of the content (the layers' surface and the
// weather) with a message window over it, and the frame as the player sees it written as PNG.
#pragma once

#include <filesystem>
#include <memory>

#include "FontOption.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class Font;
class GameObject;
class Text;
}  // namespace Quenbrook::Platform

namespace QbTool {

// The stage design size: what the game draws its scenario at.
constexpr int STAGE_WIDTH = 960;
constexpr int STAGE_HEIGHT = 540;

class PlayScreen {
  public:
    // Loads "scenes/ScenarioStage.json" of the packaged data as the only scene and builds the window on
    // it: a translucent box along the bottom holding the message text (`boxWidth` wide, in `font`), the
    // name plate above its left end. Throws what the scene loader throws (naming the file).
    PlayScreen(const FontChoice& font, float boxWidth);
    ~PlayScreen();
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    // The controls the interpreter is given; null once destroyed.
    Quenbrook::Platform::Text* MessageBox() const;
    Quenbrook::Platform::Text* NamePlate() const;
    Quenbrook::Platform::GameObject* NameBackground() const;
    Quenbrook::Platform::GameObject* Layers() const;

    // The interface frame, as the scenario screen shows and hides it: the window and the plate's
    // background (the texts stay).
    void ShowUIFrame(bool show);
    bool UIFrameShown() const { return frameShown_; }

    // Draws the frame at the stage size offscreen and writes it as PNG (folders made as needed).
    // Throws std::runtime_error naming the file.
    void Shot(const std::filesystem::path& out) const;

  private:
    std::shared_ptr<Quenbrook::Platform::Font> font_;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> stage_;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> layers_;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> messageBackground_;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> nameBackground_;
    Quenbrook::Platform::Ref<Quenbrook::Platform::Text> messageBox_;
    Quenbrook::Platform::Ref<Quenbrook::Platform::Text> namePlate_;
    bool frameShown_ = true;
};

}  // namespace QbTool
