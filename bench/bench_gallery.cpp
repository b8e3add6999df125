// The gallery with 60 seen stills (ten pages) on the built demo content, headless at 960 x 540: from the
// tap that opens it to its first frame with the pages drawn, and the frames of a page move.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "app/SceneManager.h"
#include "app/localization/TextAssets.h"
#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "data/Cryptography.h"
#include "data/UserData.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/gallery/GalleryView.h"

namespace {

using namespace Quenbrook;
using namespace Quenbrook::Bench;

constexpr int STILLS = 60;

// The demo stills' pictures, each in an archive of its own as the download leaves them, repeated under
// new still numbers until character 1 has STILLS of them; its gallery list names them all.
class SixtyStills {
  public:
    SixtyStills() {
        const std::filesystem::path archives = downloaded_.Archives();
        std::vector<std::filesystem::path> demo;
        for (const auto& entry : std::filesystem::directory_iterator(archives / "steel")) {
            demo.push_back(entry.path());
        }
        std::sort(demo.begin(), demo.end());
        const std::string& password = AppConfig::assetBundlePassword();
        const std::string& salt = AppConfig::assetBundleSalt();
        std::string list = "# character id, still number, variant\n";
        for (int i = 0; i < STILLS; ++i) {
            const std::filesystem::path& source = demo[size_t(i) % demo.size()];
            std::optional<std::vector<uint8_t>> plain =
                Security::Cryptography::Decrypt(Platform::ReadAllBytes(source), password, salt);
            const std::unique_ptr<Platform::Archive> archive =
                Platform::Archive::Open(plain.value(), source.filename().string());
            const std::optional<std::vector<uint8_t>> png =
                archive->ReadEntry(source.filename().string() + ".png");
            char still[32];
            std::snprintf(still, sizeof still, "st_001_%02d_01", 101 + i);
            Platform::ArchiveWriter writer;
            writer.Add(std::string(still) + ".png", png.value());
            Platform::WriteAllBytesAtomic(archives / "steel" / still,
                                          Security::Cryptography::Encrypt(writer.Finish(), password, salt));
            char line[32];
            std::snprintf(line, sizeof line, "001\t%02d\t01\n", 101 + i);
            list += line;
            seen_.push_back(std::to_string(101 + i) + "_01");
        }
        Text::TextAssets::SetReader(
            [list](const std::string& bundle, const std::string& asset) -> std::optional<std::string> {
                if (bundle == "data" && asset == "gallery_01") {
                    return list;
                }
                if (!AssetBundleManager::Contains(bundle, asset)) {
                    return std::nullopt;
                }
                return AssetBundleManager::LoadAsset<Platform::TextAsset>(bundle, asset)->text;
            });
    }
    ~SixtyStills() { Text::TextAssets::ResetReader(); }

    // Marks every still seen in the live global record (start-up has just loaded a fresh one).
    void MarkSeen() const {
        NovelEngine::Data::CharacterGlobalData record(1);
        for (const std::string& id : seen_) {
            record.AddSteel(id);
        }
        UserData::global.character = {};
        UserData::global.character.TryAdd(1, record);
    }

  private:
    DownloadedArchives downloaded_{"qb_bench_gallery"};
    std::vector<std::string> seen_;
};

// The game on the first scene with every still seen.
struct GalleryGame {
    GalleryGame() {
        game.Frame();
        game.Frame();
        stills.MarkSeen();
    }
    SixtyStills stills;  // before the game: start-up reads the archives it writes
    SteppedGame game;
};

GalleryView* ShownGallery() {
    Platform::Scene* scene = Platform::SceneLoader::GetSceneByName("Gallery");
    Platform::GameObject* main = scene && scene->IsLoaded() ? scene->FindObject("MainScript") : nullptr;
    return main ? main->GetComponent<GalleryView>() : nullptr;
}

// From the tap that opens the gallery (a load without the fade: the fade's 0.6 s come on top by design)
// to the end of the first drawn frame that holds its pages; then the frames until the shown page's six
// thumbnails have their pictures.
void BM_GalleryFirstFrame(benchmark::State& state) {
    GalleryGame gallery;
    SteppedGame& game = gallery.game;
    double worstLoadFrame = 0;
    double pageComplete = 0;
    std::vector<double> frameTimes;
    int frames = 0;
    for (auto _ : state) {
        GalleryModel::charId = 1;
        GalleryModel::pageId = 0;
        const auto tap = Clock::now();
        SceneManager::LoadScene("Gallery", false, LoadMode::Single);
        frames = 0;
        frameTimes.clear();
        for (;;) {
            const int drawn = game.FramesDrawn();
            frameTimes.push_back(Milliseconds(game.Frame()));
            ++frames;
            GalleryView* view = ShownGallery();
            if (view && view->PageCount() == 10 && game.FramesDrawn() > drawn) {
                break;
            }
            if (frames > 10) {
                state.SkipWithError("the gallery did not open");
                return;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - tap).count());
        // The rest of the first page, one picture a frame.
        for (int left = 5; left > 0; --left) {
            worstLoadFrame = std::max(worstLoadFrame, Milliseconds(game.Frame()));
        }
        pageComplete = Milliseconds(Clock::now() - tap);
        SceneManager::LoadScene("Title", false, LoadMode::Single);
        game.Frame();
        game.Frame();
    }
    state.counters["frames_to_first"] = frames;
    for (size_t i = 0; i < frameTimes.size(); ++i) {
        state.counters["frame" + std::to_string(i + 1) + "_ms"] = frameTimes[i];
    }
    state.counters["first_page_complete_ms"] = pageComplete;
    state.counters["worst_picture_frame_ms"] = worstLoadFrame;
}
BENCHMARK(BM_GalleryFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One page move (0.8 s, 48 frames) with every thumbnail's picture in place; each iteration is one move,
// alternately forwards through the ten pages and back. The time reported is the mean frame; the worst
// frame of all moves is a counter.
void BM_GalleryPageMoveFrame(benchmark::State& state) {
    GalleryGame gallery;
    SteppedGame& game = gallery.game;
    GalleryModel::charId = 1;
    GalleryModel::pageId = 0;
    SceneManager::LoadScene("Gallery", false, LoadMode::Single);
    game.Frame();
    game.Frame();
    GalleryView* view = ShownGallery();
    if (!view) {
        state.SkipWithError("the gallery did not open");
        return;
    }
    while (view->Thumbnails().Waiting() > 0) {
        game.Frame();
    }
    double worst = 0;
    double total = 0;
    int frames = 0;
    int drawn = 0;
    bool forwards = true;
    for (auto _ : state) {
        if (view->ShownPage() == 9) {
            forwards = false;
        } else if (view->ShownPage() == 0) {
            forwards = true;
        }
        const int drawnBefore = game.FramesDrawn();
        view->moveObject(forwards ? SlideDirection::Left : SlideDirection::Right);
        double move = 0;
        for (int i = 0; i < 48; ++i) {
            const double frame = Milliseconds(game.Frame());
            worst = std::max(worst, frame);
            move += frame;
        }
        game.Frame();  // the move's completion
        drawn += game.FramesDrawn() - drawnBefore;
        total += move;
        frames += 48;
        state.SetIterationTime(move / 48 / 1000);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / frames : 0;
    state.counters["frames_drawn_per_move"] =
        state.iterations() ? double(drawn) / double(state.iterations()) : 0;
}
BENCHMARK(BM_GalleryPageMoveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
