// The download screen's gauge and count.
#include "screens/title/DownloadView.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Shows the download's progress through a gauge and a count, written together by ResetProgress and
// OnProgress. Both components are looked up by object name at each use and not cached, so a
// missing object or component raises an exception at the moment it is needed.
template <class T>
T& Named(const DownloadView& view, const char* name) {
    Quenbrook::Platform::GameObject* object = view.Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
    }
    return *component;
}

}  // namespace

void DownloadView::Initialize() {
    ResetProgress();
}

void DownloadView::ResetProgress() {
    Gauge().fillAmount = 0;
    ProgressText().SetText("");
}

void DownloadView::OnProgress(void* sender, const Quenbrook::Net::DownloadProgressEventArgs& e) {
    (void)sender;
    // A total of 0 gives an empty gauge and avoids the division. With 12 of 12 files done the fill
    // is 1 and the text "12 / 12".
    Gauge().fillAmount = e.totalFileCount > 0 ? e.doneFileCount / e.totalFileCount : 0;
    ProgressText().SetText(std::to_string(static_cast<long long>(e.doneFileCount)) + " / " +
                           std::to_string(static_cast<long long>(e.totalFileCount)));
}

Quenbrook::Platform::Image& DownloadView::Gauge() const {
    return Named<Quenbrook::Platform::Image>(*this, "ProgressBarGage");
}

Quenbrook::Platform::Text& DownloadView::ProgressText() const {
    return Named<Quenbrook::Platform::Text>(*this, "ProgressText");
}
