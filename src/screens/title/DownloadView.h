// The download screen's view: the progress gauge "ProgressBarGage" filled from 0 to 1 and the count
// "ProgressText".
#pragma once

#include "app/ViewBase.h"
#include "assets/download/DownloadEventArgs.h"

namespace Quenbrook::Platform {
class Image;
class Text;
}  // namespace Quenbrook::Platform

class DownloadView : public Quenbrook::ViewBase {
  public:
    // The gauge empty, the text empty.
    void Initialize() override;
    void ResetProgress();
    // The gauge's fill = done / total files, the text "{done} / {total}".
    void OnProgress(void* sender, const Quenbrook::Net::DownloadProgressEventArgs& e);

    Quenbrook::Platform::Image& Gauge() const;
    Quenbrook::Platform::Text& ProgressText() const;
};
