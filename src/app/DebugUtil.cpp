// The game's log functions.
#include "app/DebugUtil.h"

#include <cstdio>
#include <system_error>

#include "platform/core/Paths.h"

namespace {

using Quenbrook::Platform::LogType;

// Texture formats the drawing backends take: everything is decoded to 32-bit colour.
struct TextureFormatSupport {
    const char* name;
    bool supported;
};
// Fixed answers for DumpSupportedTexture to print; the graphics device is not asked.
constexpr TextureFormatSupport TEXTURE_FORMATS[] = {
    {"Alpha8", false}, {"RGB24", true},     {"RGBA32", true},      {"ARGB32", true},
    {"RGB565", false}, {"ETC_RGB4", false}, {"ETC2_RGBA8", false}, {"ASTC_4x4", false},
};

void WriteOut(LogType type, std::string_view text) {
    // A set `output` replaces standard error completely; the message is not written to both.
    if (DebugUtil::output) {
        DebugUtil::output(type, text);
        return;
    }
    const std::string_view name = Quenbrook::Platform::Log::TypeName(type);
    // A string_view need not end in a null character, so each text is printed with an explicit
    // length.
    std::fprintf(stderr, "%.*s: %.*s\n", int(name.size()), name.data(), int(text.size()), text.data());
}

}  // namespace

std::filesystem::path DebugUtil::LogFile() {
    return Quenbrook::Platform::Paths::PersistentDataPath() / "output.log";
}

void DebugUtil::Log(std::string_view message, std::string_view tag) {
    if (tag.empty()) {
        Quenbrook::Platform::Log::Info(message);
        return;
    }
    Quenbrook::Platform::Log::Info("[" + std::string(tag) + "] : " + std::string(message));
}

void DebugUtil::HandleLog(std::string_view message, std::string_view stackTrace, LogType type) {
    // Writing to `output` instead of the engine's log keeps the handler from feeding itself.
    WriteOut(type, message);
    if (!stackTrace.empty()) {
        // Sent as a second message of the same type, so a capturing `output` is called twice for a
        // log entry with a stack trace.
        WriteOut(type, stackTrace);
    }
}

void DebugUtil::DeleteLogFile() {
    // The error_code overload keeps a missing or locked file from throwing, and the result is
    // deliberately dropped.
    std::error_code ignored;
    std::filesystem::remove(LogFile(), ignored);
}

void DebugUtil::DumpSupportedTexture() {
    std::string text = "Support Texture Format\n";
    for (const TextureFormatSupport& format : TEXTURE_FORMATS) {
        text += std::string("  ") + format.name + " : " + (format.supported ? "True" : "False") + "\n";
    }
    LogInfo(text);
}

void DebugUtil::ElapsedTime(TimePoint start, std::string_view tag, std::string_view message) {
    if (!enableElapsedTime) {
        return;
    }
    // An empty message leaves out the separator too, giving "elapsed time = 12.345ms" alone.
    const std::string prefix = message.empty() ? "" : std::string(message) + " : ";
    Log(prefix + "elapsed time = " + ElapsedMilliseconds(start) + "ms", tag);
}

std::string DebugUtil::ElapsedMilliseconds(TimePoint start) {
    // The steady clock never goes back, so changing the system time does not distort the result.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char buffer[32];
    // Three decimals, that is microseconds; snprintf cuts the text at the buffer's size and never
    // writes past it.
    std::snprintf(buffer, sizeof buffer, "%.3f", ms);
    return buffer;
}
