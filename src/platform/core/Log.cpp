// The engine's log and its default handler.
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Quenbrook::Platform {
namespace {

// Sends each message to the one current handler, which is this standard error writer until
// SetHandler installs another. Write marks itself busy while the handler runs, so a message logged
// from inside a handler comes straight here instead. The lengths are passed to the format because
// a string_view need not end in a null character.
void WriteToStandardError(LogType type, std::string_view message) {
    const std::string_view name = Log::TypeName(type);
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
}

// Created on first use, so logging works even during static initialisation.
Log::Handler& CurrentHandler() {
    static Log::Handler handler = WriteToStandardError;
    return handler;
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    // A handler that logs must not recurse forever: nested messages go to standard error.
    static bool writing = false;
    if (writing) {
        WriteToStandardError(type, message);
        return;
    }
    writing = true;
    try {
        CurrentHandler()(type, message);
    } catch (...) {
        // Left set, the flag would send every later message past the handler.
        writing = false;
        throw;
    }
    writing = false;
}

void Log::SetHandler(Handler handler) {
    // An empty function would throw when called, so it selects the default instead.
    CurrentHandler() = handler ? std::move(handler) : WriteToStandardError;
}

void Log::ResetHandler() {
    CurrentHandler() = WriteToStandardError;
}

std::string_view Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

}  // namespace Quenbrook::Platform
