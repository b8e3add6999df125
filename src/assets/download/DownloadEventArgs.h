// What the download events carry: progress after each file, and the reason a download failed.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace Quenbrook::Net {

struct DownloadProgressEventArgs : Platform::EventArgs {
    float totalFileCount = 0;  // files in this run
    float doneFileCount = 0;   // files finished so far, this one included
    std::string url;
    std::string file;  // its local path
};

struct DownloadErrorEventArgs : Platform::EventArgs {
    std::string message;  // what failed, naming the address, file or list entry
};

}  // namespace Quenbrook::Net
