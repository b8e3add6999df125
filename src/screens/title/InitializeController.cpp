// The first scene's copy of the packaged archives.
#include "screens/title/InitializeController.h"

#include "app/localization/LocalizeText.h"
#include "assets/PackagedArchives.h"
#include "engine/ScriptLine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "screens/title/PackagedCopyRoutine.h"
#include "screens/title/StartScenes.h"

// Copies the packaged archives in a routine owned by this controller, then goes on to the title or
// names the archive that failed and offers a retry. The routine reports through a callback that
// captures this, so the destructor stops every routine started with this controller as owner.
InitializeController::~InitializeController() {
    Quenbrook::Platform::Routines::StopAllOf(this);
}

void InitializeController::Initialize() {
    Quenbrook::Platform::Routines::Start(
        PackagedCopyRoutine::Run(Quenbrook::PackagedArchiveNames(), FRAME_BUDGET_SECONDS,
                                 [this](const std::string& failed, const std::string& reason) {
                                     // An empty name means that the copy succeeded; otherwise it
                                     // is the archive that failed, with the reason beside it.
                                     if (failed.empty()) {
                                         OnComplete();
                                     } else {
                                         OnCopyFailed(failed, reason);
                                     }
                                 }),
        this);
}

void InitializeController::OnComplete() {
    // Nothing of this screen is to be seen: the title comes at once, without a fade to black first.
    StartScenes::Load(StartScenes::TITLE, dialog_, false);
}

void InitializeController::OnCopyFailed(const std::string& name, const std::string& reason) {
    using namespace Quenbrook;
    Platform::Log::Error("packaged archive not copied. name = " + name + " : " + reason);
    // The retry runs Initialize again, which starts a new routine with the full list of names.
    dialog_.Show(NovelEngine::Format(ScreenDialog::Text(ID_COPY_FAILED), {name}), LocalizeText::ID_ERROR,
                 {{LocalizeText::ID_RETRY, [this] { Initialize(); }}});
}
