// The play tool's screen: the content's stage scene, the built-in message window and the offscreen shot.
#include "PlayScreen.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "ImageRecipe.h"
#include "platform/object/GameObject.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace QbTool {
namespace {

namespace P = Quenbrook::Platform;

// Builds the message window over the content's stage scene from files compiled into the program,
// and draws the whole screen to a PNG on request. The constructor loads the scene, parses the
// window template onto its stage, and fills in pictures drawn from recipes, the font and the
// sizes. It keeps references to the controls, which the getters hand out. A part missing from the
// built-in window is a std::logic_error, while a scene without the expected objects is a
// std::runtime_error, since the scene comes from the content.
struct WindowFile {
    std::string_view name;
    std::string_view text;
};

// The files of tools/qbtool/play, read in by the build.
constexpr WindowFile WINDOW_FILES[] = {
#include "PlayWindowFiles.inc"
};

std::string_view WindowFileText(std::string_view name) {
    for (const auto& file : WINDOW_FILES) {
        if (file.name == name) {
            return file.text;
        }
    }
    throw std::logic_error("the play window has no file " + std::string(name));
}

// A picture drawn from one of the window's recipes, with its corners kept when it is stretched.
std::shared_ptr<P::Sprite> WindowPicture(std::string_view name, float border) {
    const std::string file = std::string(name) + ".image.json";
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        DrawImageRecipeText(WindowFileText(file), file), SDL_FreeSurface);
    // As PNG through memory: the way every picture becomes a texture.
    std::vector<uint8_t> png(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 5 + 4096);
    // Writes straight into `png`, which cannot grow through this handle, so the vector must be
    // large enough beforehand and must not be resized until the writing is over. For a 100 by 40
    // picture it holds 100 * 40 * 5 + 4096 = 24096 bytes.
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The last argument 0 leaves the handle open after saving, because its position is still
    // needed below; each path therefore closes it itself.
    if (out == nullptr || IMG_SavePNG_RW(surface.get(), out, 0) != 0) {
        if (out != nullptr) {
            SDL_RWclose(out);
        }
        throw std::runtime_error(file + ": cannot encode: " + IMG_GetError());
    }
    // The write position is the encoded length, so the unused tail is cut off before decoding. It
    // has to be read before the handle is closed.
    png.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return P::Sprite::Create(P::Texture::FromImageBytes(png, file), {border, border, border, border});
}

// Returns a reference, so callers need no null test; a wrong path stops the construction with its
// name.
P::GameObject& Require(P::GameObject& root, std::string_view path) {
    P::GameObject* found = root.Find(path);
    if (found == nullptr) {
        throw std::logic_error("the play window has no object " + std::string(path));
    }
    return *found;
}

// The object must carry a Text component. The font is shared between the texts, only the size
// differs.
P::Text* TextOf(P::GameObject& object, const std::shared_ptr<P::Font>& font, int size) {
    P::Text* text = object.GetComponent<P::Text>();
    text->font = font;
    text->fontSize = size;
    return text;
}

}  // namespace

PlayScreen::PlayScreen(const FontChoice& font, float boxWidth) : font_(OpenFont(font)) {
    P::SceneLoader::LoadSceneImmediate("ScenarioStage");
    P::Scene* scene = P::SceneLoader::GetSceneByName("ScenarioStage");
    // A missing scene and a scene without roots both end as null, so the one test below covers
    // them together with a stage that lacks "Layers".
    P::GameObject* stage = scene != nullptr && scene->RootCount() > 0 ? scene->GetRoot(0) : nullptr;
    if (stage == nullptr || stage->Find("Layers") == nullptr) {
        throw std::runtime_error("scenes/ScenarioStage.json: no \"Stage/Layers\" to draw the layers on");
    }
    stage_ = stage;
    layers_ = stage->Find("Layers");
    const std::string_view window = WindowFileText("PlayWindow.template.json");
    P::GameObject* root =
        P::SceneLoader::Instantiate(P::TemplateData::Parse(window, "PlayWindow.template.json"), stage);
    P::GameObject& background = Require(*root, "MessageBackground");
    P::GameObject& plateBackground = Require(*root, "NovelEngine.NameBackground");
    background.GetComponent<P::Image>()->sprite = WindowPicture("MessageBackground", 24);
    plateBackground.GetComponent<P::Image>()->sprite = WindowPicture("NameBackground", 20);
    messageBackground_ = &background;
    nameBackground_ = &plateBackground;
    P::GameObject& box = Require(*root, "NovelEngine.TextBox");
    box.Transform().sizeDelta.x = boxWidth;
    messageBox_ = TextOf(box, font_, font.size);
    // The name is set at six sevenths of the message size: 28 * 6 / 7 = 24.
    namePlate_ = TextOf(Require(*root, "NovelEngine.NamePlate"), font_, font.size * 6 / 7);
}

// Looks the scene up again by name instead of relying on a stored pointer, and does nothing if it
// is no longer loaded.
PlayScreen::~PlayScreen() {
    if (P::Scene* scene = P::SceneLoader::GetSceneByName("ScenarioStage")) {
        P::SceneLoader::UnloadScene(*scene);
    }
}

P::Text* PlayScreen::MessageBox() const {
    return messageBox_.Get();
}

P::Text* PlayScreen::NamePlate() const {
    return namePlate_.Get();
}

P::GameObject* PlayScreen::NameBackground() const {
    return nameBackground_.Get();
}

P::GameObject* PlayScreen::Layers() const {
    return layers_.Get();
}

void PlayScreen::ShowUIFrame(bool show) {
    // Recorded even when a background no longer exists, so UIFrameShown gives the last state asked
    // for.
    frameShown_ = show;
    for (P::GameObject* object : {messageBackground_.Get(), nameBackground_.Get()}) {
        if (object != nullptr) {
            object->SetActive(show);
        }
    }
}

void PlayScreen::Shot(const std::filesystem::path& out) const {
    P::OffscreenRenderer target(STAGE_WIDTH, STAGE_HEIGHT);
    P::UiRenderer renderer(target);
    const std::vector<P::GameObject*> roots = P::SceneLoader::AllRootObjects();
    // Canvases are scaled before drawing so that the layout is up to date for this frame.
    for (P::GameObject* root : roots) {
        if (auto* canvas = root->GetComponent<P::Canvas>()) {
            canvas->ApplyScaling();
        }
    }
    renderer.Render(roots);
    // A bare name such as "a.png" has no parent, and there is no folder to make for it.
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path());
    }
    // Written beside the target and renamed, so a failed run never leaves half a picture.
    const std::filesystem::path partial = out.string() + ".part";
    try {
        target.SavePng(partial);
        // "a.png.part" lies in the same folder as "a.png", so the rename stays within one
        // directory.
        std::filesystem::rename(partial, out);
    } catch (...) {
        // Cleaning up with an error code cannot throw, so the caller gets the original failure.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

}  // namespace QbTool
