// The interpreter's hold on the screen: clearing it, the per-command message box and name plate, the
// language switch, stop and release.
#include "app/object/SingletonObject.h"
#include "assets/loaders/PictureLoaders.h"
#include "engine/NovelAudio.h"
#include "engine/NovelControls.h"
#include "engine/NovelManager.h"
#include "engine/commands/Effect.h"
#include "engine/text/NamePlate.h"
#include "engine/text/TextDisplay.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quenbrook::NovelEngine {

// Clears and releases what the scenario shows and plays, and passes out the scene objects behind
// it. The static methods work on the one instance from I(), and each scene object is looked up
// through its weak reference on every call. TakeOverControls derives the name image from the name
// background, so the background must be set first. BeforeCommand runs inside
// AbstractCommand::Execute, ahead of the command's own work. Stop ends the running command and the
// sound, while Release unloads pictures and cancels tweens.
void NovelManager::InitializeObjects() {
    NovelManager& self = I();
    Effect::Stop();
    if (self.ShowUIFrame) {
        self.ShowUIFrame(false);
    }
    if (self.HideBranchMenu) {
        self.HideBranchMenu();
    }
    if (self.HideNameScreen) {
        self.HideNameScreen();
    }
    // A fade still running would bring the cleared plate back, e.g. after a rewind to the start.
    if (::Quenbrook::NamePlate::tweenId != 0) {
        Platform::Tween::Cancel(::Quenbrook::NamePlate::tweenId);
        ::Quenbrook::NamePlate::tweenId = 0;
    }
    Platform::Text* plate = self.namePlate_.Get();
    NovelControls::SetText(plate, "");
    NovelControls::SetTextColor(plate, Platform::Color{1, 1, 1, 0});
    NovelControls::SetImageColor(self.nameImage_.Get(), Platform::Color{1, 1, 1, 0});
    NovelAudio::Current().Stop();
}

void NovelManager::ChangeLanguage(LanguageCode lang) {
    ::Quenbrook::Text::TextDisplay::ChangeLanguage(lang);
}

void NovelManager::BeforeCommand(PlayMode mode, Context& context) {
    NovelManager& self = I();
    // Emptied ahead of the command, so text from the previous line does not stay under a line that
    // writes none.
    NovelControls::SetText(self.messageBox_.Get(), "");
    if (namePlateEffect) {
        namePlateEffect(mode, context);
    }
}

void NovelManager::TakeOverControls() {
    nameImage_ = Platform::Ref<Platform::Image>(NovelControls::ImageOf(nameBackground_.Get()));
}

void NovelManager::Stop() {
    NovelManager& self = I();
    if (self.currentCommand_ != nullptr) {
        // The forced cancel goes to the command's own override; the base version only sets
        // isPause.
        self.currentCommand_->CommandCancel(true);
    }
    NovelAudio::Current().Stop();
}

namespace {

template <class Loader>
void UnloadPictures() {
    // A loader that does not exist is passed over, so Release can run whichever picture kinds are
    // in use.
    if (Object::SingletonObject<Loader>::Exists()) {
        Object::SingletonObject<Loader>::I().Unload();
    }
}

}  // namespace

void NovelManager::Release() {
    UnloadPictures<CutinImpl>();
    UnloadPictures<SteelImpl>();
    UnloadPictures<BackgroundImpl>();
    UnloadPictures<CharacterImpl>();
    // Ends every running tween, not just those owned by one command as the command's destructor
    // does.
    Platform::Tween::CancelAll();
    if (releaseLayers) {
        releaseLayers();
    }
}

Platform::Text* NovelManager::NamePlate() {
    return I().namePlate_.Get();
}

Platform::Text* NovelManager::MessageBox() {
    return I().messageBox_.Get();
}

Platform::GameObject* NovelManager::NameBackground() {
    return I().nameBackground_.Get();
}

Platform::Image* NovelManager::NameImage() {
    return I().nameImage_.Get();
}

Platform::GameObject* NovelManager::ScenarioMask() {
    return I().scenarioMask_.Get();
}

}  // namespace Quenbrook::NovelEngine
