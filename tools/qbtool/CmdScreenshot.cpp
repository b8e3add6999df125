// qbtool screenshot SCENE OUT.png [--frames N] [--content DIR] [--size WxH]: loads a scene offscreen,
// steps N frames (default 2) and writes the last frame as PNG.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "Commands.h"
#include "ToolOptions.h"
#include "startup/GameRunner.h"

namespace {

// The build's content folder beside the tools folder (build/tools/qbtool -> build/content).
std::filesystem::path DefaultContent() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path content = executable.parent_path().parent_path() / "content";
    // Without a "packaged" entry in it the folder does not count as content, and the empty path
    // comes back, just as when the link cannot be read.
    return std::filesystem::exists(content / "packaged") ? content : std::filesystem::path();
}

}  // namespace

int RunScreenshot(const CommandArgs& arguments) {
    // The options are taken out of a copy, because the caller's list is const. They must go before
    // the size check below, which then counts only SCENE and OUT.png, wherever the options stood.
    CommandArgs args = arguments;
    const std::optional<std::string> frames = QbTool::TakeOption(args, "--frames");
    const std::optional<std::string> content = QbTool::TakeOption(args, "--content");
    const std::optional<std::string> size = QbTool::TakeOption(args, "--size");
    if (args.size() != 2) {
        throw std::invalid_argument(
            "usage: qbtool screenshot SCENE OUT.png [--frames N] [--content DIR] [--size WxH]");
    }
    // The frame count and size stay text here; ParseGameArguments turns them into GameOptions, so
    // the zero check has to come after it.
    std::vector<std::string> gameArgs = {"--scene", args[0],    "--screenshot",
                                         args[1],   "--frames", frames.value_or("2")};
    if (size) {
        gameArgs.insert(gameArgs.end(), {"--size", *size});
    }
    Quenbrook::GameOptions options = Quenbrook::ParseGameArguments(gameArgs);
    if (options.frames == 0) {
        throw std::invalid_argument("--frames: at least 1 frame is needed to draw");
    }
    // A folder given with --content is used as it stands, without the test for "packaged".
    options.content = content ? std::filesystem::path(*content) : DefaultContent();
    const std::filesystem::path out = args[1];
    // A bare "out.png" has no parent path, so there is no folder to create.
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path());
    }
    return Quenbrook::RunGame(options);
}
