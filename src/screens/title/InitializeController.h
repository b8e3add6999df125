// The first scene: copies the archives that ship inside the installed package into the archive directory,
// then goes on to the title.
#pragma once

#include <string>
#include <vector>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "screens/ScreenDialog.h"

class InitializeController : public Quenbrook::ControllerBase<Quenbrook::NullModel, Quenbrook::NullView> {
  public:
    // Copying goes on within one frame until this much time went into it, so the frame loop keeps its
    // pace however slow the storage is, and a fast one copies everything in the first frame.
    static constexpr double FRAME_BUDGET_SECONDS = 0.008;
    // "A packaged archive ({0}) could not be copied." with its name.
    static constexpr const char* ID_COPY_FAILED = "0001-0002";

    ~InitializeController() override;

    // Starts the copy of every packaged archive, overwriting the copies there; OnComplete follows it.
    void Initialize() override;
    // Loads the title as the only scene.
    void OnComplete();

    const ScreenDialog& Dialog() const { return dialog_; }

  private:
    // A copy that failed (the package lacks the archive, the disk is full) leaves the archives copied so
    // far; the dialog names the archive, and its retry starts the copy again.
    void OnCopyFailed(const std::string& name, const std::string& reason);

    ScreenDialog dialog_{ScreenDialog::Look::PlainTinted};
};
