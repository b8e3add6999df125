// The download screen against a loopback asset server: the question and its size, declining, the way on,
// no network, and every kind of failed download ending with the error dialog and a retry that works, the
// installed list unchanged and no damaged archive on disk.
#include <algorithm>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "assets/download/AssetBundleList.h"
#include "assets/download/AssetDownloadManager.h"
#include "platform/core/Files.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "screens/title/DownloadController.h"
#include "screens/title/StartScreenFixture.h"
#include "support/LocalHttpServer.h"
#include "support/SpinUntil.h"

namespace Quenbrook::Testing {
namespace {

using Net::AssetBundleList;

// Runs the download scene frame by frame while a local server answers on its own thread, so most
// outcomes are awaited by stepping frames until a dialog or scene shows. Publish puts a list and
// its archives on the server, Install writes the same shape of data to the archive folder, and the
// screen acts on the difference between the two. Results are read from dialog texts, loaded
// scenes, server hit counts and files on disk. Tests publish before they open the scene, and a
// fault or slow answer is served after Publish, since it replaces a path that Publish filled.
struct Published {
    std::string name;
    std::string hash;
    std::string body;
};

class DownloadScreenTest : public StartScreenTest {
  protected:
    // Has no leading slash; ListPath and ArchivePath add it. Hit counts and replaced answers match
    // only when the path is built through those two.
    static constexpr const char* VERSION_PATH = "assets/1.0.7/android/";

    // Home and Title are stubbed because the screen leaves for them: Home when done, Title when
    // declined. A test that sends the player elsewhere registers that scene itself.
    void SetUp() override {
        StartScreenTest::SetUp();
        RegisterStub("Home");
        RegisterStub("Title");
        // Fixes the reachability the screen sees, so the outcome does not hang on the network of
        // the machine running the test.
        Application::debugNetwork = Platform::NetworkReachability::ViaLocalArea;
        UseAssetServer(server.BaseUrl());
        // An earlier download left one archive and its list.
        Install({{"ui/old", "h1", "old archive"}});
    }

    std::filesystem::path Archives() const { return temp.Path() / "data" / "AssetBundles"; }
    std::string ListPath() const { return std::string("/") + VERSION_PATH + "asset_list.json"; }
    std::string ArchivePath(const std::string& name) const { return std::string("/") + VERSION_PATH + name; }
    // The size comes from the body, so list and archive agree until a test serves another body.
    // The hashes are plain labels, not digests: changing a body without its label does not make
    // the entry look new.
    static AssetBundleList ListOf(const std::vector<Published>& archives) {
        AssetBundleList list;
        for (const Published& archive : archives) {
            list.Add({archive.name, archive.hash, static_cast<int64_t>(archive.body.size())});
        }
        return list;
    }
    // May be called again to replace earlier answers at the same paths, which is how the fault
    // test repairs the server. Paths that are not in the new set keep what they had.
    void Publish(const std::vector<Published>& archives) {
        server.Serve(ListPath(), LocalHttpServer::Whole(ListOf(archives).ToJson()));
        for (const Published& archive : archives) {
            server.Serve(ArchivePath(archive.name), LocalHttpServer::Whole(archive.body));
        }
    }
    void Install(const std::vector<Published>& archives) {
        for (const Published& archive : archives) {
            // Names such as "ui/old" contain a folder, which has to exist before the file is
            // written.
            std::filesystem::create_directories((Archives() / archive.name).parent_path());
            Platform::WriteAllTextAtomic(Archives() / archive.name, archive.body);
        }
        // Replaces the whole installed list, so it names just the archives of this call, though
        // files from earlier calls stay on disk.
        ListOf(archives).WriteFile(Archives() / "asset_list.json");
    }
    std::string InstalledList() const { return Platform::ReadAllText(Archives() / "asset_list.json"); }
    // Every file of the archive folder but the fetched list.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Archives())) {
            if (entry.is_regular_file()) {
                // The generic form uses forward slashes on every platform, so the names compare
                // equal to those in the lists.
                files.insert(std::filesystem::relative(entry.path(), Archives()).generic_string());
            }
        }
        files.erase("temp_list.json");
        return files;
    }

    // Real time bounds the wait: the server answers on its own thread while frames are stepped.
    bool Until(const std::function<bool()>& done) {
        // One frame is stepped between checks; without it the screen would never take up an answer
        // that has arrived.
        return SpinUntil(done, [this] { Frames(1); });
    }
    DownloadController& Screen() { return Controller<DownloadController>("Download"); }
    // Null means either that no dialog is open or that the scene has gone. Loaded is checked first
    // because the controller can be asked for only while its scene is there. Fetch the dialog
    // again after a tap rather than keeping the pointer.
    const UI::Dialog* OpenDialog() { return Loaded("Download") ? Screen().Dialog().Open() : nullptr; }
    bool UntilDialog() {
        return Until([this] { return OpenDialog() != nullptr; });
    }
    // Gives an empty string while no dialog is open, so a wait can compare messages across the gap
    // between one dialog closing and the next opening.
    std::string DialogMessage() { return OpenDialog() ? TextOf(OpenDialog()->message) : ""; }
    static std::string Text(const char* key) { return Localization::GetText(key, LanguageCode::English); }

    // The language is set on both sides of Open, so the screen is in English whatever opening does
    // to the settings. Text looks up English too, and the comparisons depend on the two agreeing.
    void OpenDownload() {
        SetLanguage(LanguageCode::English);
        Open("Download");
        SetLanguage(LanguageCode::English);
    }

    LocalHttpServer server;
};

// The 3000 bytes must stay above the 1000 and 2000 at which the fault cases cut the body, or those
// cases would no longer be short.
const Published NEW_ARCHIVE{"ui/new", "h2", std::string(3000, 'n')};

TEST_F(DownloadScreenTest, AsksWithTheSizeThenFetchesShowsProgressAndGoesOnToTheSceneThatSentThePlayer) {
    RegisterStub("CharacterSelect");
    // Set before the scene opens. The screen goes here instead of Home and empties the value on
    // leaving, so it cannot steer a later download.
    SceneManager::toScene = "CharacterSelect";
    const Published big{"ui/big", "h3", std::string(1536 * 1024, 'b')};  // one and a half mebibytes
    // "ui/old" has the installed hash and is on disk, so it adds nothing to the size: 1536 * 1024
    // bytes alone give 1.50MB.
    Publish({{"ui/old", "h1", "old archive"}, big});
    OpenDownload();
    EXPECT_EQ(Screen().view->Gauge().fillAmount, 0);
    EXPECT_EQ(Screen().view->ProgressText().text, "");
    ASSERT_TRUE(UntilDialog());
    EXPECT_EQ(DialogMessage(), Text("0006-0003") + "\n" + Text("0006-0004") + " 1.50MB");
    EXPECT_EQ(TextOf(OpenDialog()->title), "");
    EXPECT_EQ(ButtonText(*OpenDialog(), 0), "No");
    Shot("download_confirm_eng");
    TapDialogButton(*OpenDialog(), 1);
    ASSERT_TRUE(Until([] { return Loaded("CharacterSelect"); }));
    EXPECT_TRUE(SceneManager::toScene.empty());
    EXPECT_EQ(Platform::ReadAllText(Archives() / "ui/big"), big.body);
    // The merged list holds the old and the new archive. Keys come in name order, not in the
    // published order, which had "ui/old" first.
    EXPECT_EQ(AssetBundleList::ReadFile(Archives() / "asset_list.json").Keys(),
              (std::vector<std::string>{"ui/big", "ui/old"}));
}

TEST_F(DownloadScreenTest, AListLikeTheInstalledOneGoesHomeWithoutAQuestion) {
    Publish({{"ui/old", "h1", "old archive"}});
    OpenDownload();
    ASSERT_TRUE(Until([] { return Loaded("Home"); }));
    // Leaving for Home is not enough: a silent second fetch of an unchanged archive would show up
    // here.
    EXPECT_EQ(server.Hits(ArchivePath("ui/old")), 0);
}

TEST_F(DownloadScreenTest, AnArchiveLostFromDiskCountsInTheQuestionAndIsFetchedAgain) {
    Publish({{"ui/old", "h1", "old archive"}});
    // The installed list still names the archive with the same hash, so comparing lists alone
    // would find nothing to do. The missing file is what has to trigger the fetch.
    std::filesystem::remove(Archives() / "ui/old");
    OpenDownload();
    ASSERT_TRUE(UntilDialog());
    EXPECT_NE(DialogMessage().find(" 0.00MB"), std::string::npos);  // 11 bytes, but not nothing
    TapDialogButton(*OpenDialog(), 1);
    ASSERT_TRUE(Until([] { return Loaded("Home"); }));
    EXPECT_EQ(Platform::ReadAllText(Archives() / "ui/old"), "old archive");
}

TEST_F(DownloadScreenTest, DecliningReturnsToTheTitleAndChangesNothing) {
    const std::string before = InstalledList();
    Publish({{"ui/old", "h1", "old archive"}, NEW_ARCHIVE});
    OpenDownload();
    ASSERT_TRUE(UntilDialog());
    TapDialogButton(*OpenDialog(), 0);
    WaitForSceneChange();
    EXPECT_TRUE(Loaded("Title"));
    EXPECT_EQ(InstalledList(), before);
    EXPECT_FALSE(std::filesystem::exists(Archives() / "ui/new"));
    // Zero hits show that no archive is requested before the player agrees.
    EXPECT_EQ(server.Hits(ArchivePath("ui/new")), 0);
}

TEST_F(DownloadScreenTest, WithoutANetworkTheRetryChecksAgain) {
    Publish({{"ui/old", "h1", "old archive"}});
    Application::debugNetwork = Platform::NetworkReachability::NotReachable;
    OpenDownload();
    // No wait is needed: reachability is checked on opening, without an answer from the server.
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(DialogMessage(), Text(DownloadController::ID_NONETWORK));
    EXPECT_EQ(TextOf(OpenDialog()->title), Text(LocalizeText::ID_ERROR));
    ASSERT_EQ(OpenDialog()->button.size(), 1u);
    EXPECT_EQ(ButtonText(*OpenDialog(), 0), Text(LocalizeText::ID_RETRY));
    Shot("download_nonetwork_eng");
    TapDialogButton(*OpenDialog(), 0);  // still none: asked again
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(DialogMessage(), Text(DownloadController::ID_NONETWORK));
    // Neither the opening nor the first retry may send a request while the network is away.
    EXPECT_EQ(server.Hits(ListPath()), 0);
    // A carrier connection counts as a network too. The published list equals the installed one,
    // so the retry goes Home without a question.
    Application::debugNetwork = Platform::NetworkReachability::ViaCarrier;
    TapDialogButton(*OpenDialog(), 0);
    ASSERT_TRUE(Until([] { return Loaded("Home"); }));
}

// One way for a download to fail. The function replaces the answer at the list's or the archive's
// path and leaves the other as Publish set it.
struct Fault {
    const char* name;
    std::function<void(DownloadScreenTest&, LocalHttpServer&, const std::string& list,
                       const std::string& archive)>
        serve;
    bool listFails;  // the list itself fails: no question comes first
};

class DownloadFaultTest : public DownloadScreenTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(DownloadFaultTest, EndsWithTheErrorAndARetryThatWorksLeavingTheInstalledArchivesAsTheyWere) {
    const Fault& fault = GetParam();
    const std::vector<Published> next = {{"ui/old", "h1", "old archive"}, NEW_ARCHIVE};
    Publish(next);
    // Has to follow Publish, which would otherwise overwrite the broken answer with a good one.
    fault.serve(*this, server, ListPath(), ArchivePath(NEW_ARCHIVE.name));
    const std::string before = InstalledList();
    OpenDownload();
    // With the packaged archives start-up copied; the list's transfer may have begun.
    std::set<std::string> files = Files();
    // Files drops the exact name only. A transfer under way may use a longer name with this start;
    // kept here, it would count as a lost file once the transfer ends.
    std::erase_if(files, [](const std::string& name) { return name.starts_with("temp_list.json"); });
    ASSERT_TRUE(UntilDialog());
    if (!fault.listFails) {
        EXPECT_NE(DialogMessage().find(Text(DownloadController::ID_CONFIRM)), std::string::npos);
        TapDialogButton(*OpenDialog(), 1);
        // The question was open a moment ago, so waiting for any dialog could stop at the wrong
        // one; the wait is for the error text itself.
        ASSERT_TRUE(Until([this] { return DialogMessage() == Text(DownloadController::ID_ERROR); }));
    }
    Frames(2);  // the download lets go of its transfers at the end of the frame
    EXPECT_EQ(DialogMessage(), Text(DownloadController::ID_ERROR));
    EXPECT_EQ(TextOf(OpenDialog()->title), Text(LocalizeText::ID_ERROR));
    ASSERT_EQ(OpenDialog()->button.size(), 1u);
    EXPECT_EQ(InstalledList(), before);
    EXPECT_FALSE(std::filesystem::exists(Archives() / "ui/new"));
    EXPECT_EQ(Platform::ReadAllText(Archives() / "ui/old"), "old archive");
    // No temporary file of a transfer stays behind.
    std::vector<std::string> added;
    const std::set<std::string> now = Files();
    // The symmetric difference catches files that vanished as well as files that were added. It
    // needs sorted ranges, which the sets provide.
    std::set_symmetric_difference(now.begin(), now.end(), files.begin(), files.end(),
                                  std::back_inserter(added));
    EXPECT_EQ(added, std::vector<std::string>{});
    if (std::string(fault.name) == "ArchiveNotFound") {
        Shot("download_error_eng");
    }

    Publish(next);  // the server is well again
    TapDialogButton(*OpenDialog(), 0);
    // The retry begins again with the list, so the question returns even when only an archive had
    // failed.
    ASSERT_TRUE(UntilDialog());
    TapDialogButton(*OpenDialog(), 1);
    ASSERT_TRUE(Until([] { return Loaded("Home"); }));
    EXPECT_EQ(Platform::ReadAllText(Archives() / "ui/new"), NEW_ARCHIVE.body);
    EXPECT_EQ(AssetBundleList::ReadFile(Archives() / "asset_list.json").Keys(),
              (std::vector<std::string>{"ui/new", "ui/old"}));
}

// The name of each fault becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    DownloadScreen, DownloadFaultTest,
    ::testing::Values(
        Fault{"ListNotFound",
              [](auto&, auto& s, auto& list, auto&) { s.Serve(list, LocalHttpServer::Status(404)); }, true},
        Fault{"ListServerError",
              [](auto&, auto& s, auto& list, auto&) { s.Serve(list, LocalHttpServer::Status(500)); }, true},
        Fault{"ListNotJson",
              [](auto&, auto& s, auto& list, auto&) { s.Serve(list, LocalHttpServer::Whole("<html>")); },
              true},
        Fault{"ListEntryWithoutHash",
              [](auto&, auto& s, auto& list, auto&) {
                  // Well-formed JSON whose entry lacks its hash: parsing succeeds, so the entry's
                  // fields have to be checked for this to fail.
                  s.Serve(list, LocalHttpServer::Whole(R"({"fileList": [{"name": "ui/new", "size": 3}]})"));
              },
              true},
        Fault{"ArchiveNotFound",
              [](auto&, auto& s, auto&, auto& archive) { s.Serve(archive, LocalHttpServer::Status(404)); },
              false},
        Fault{"ConnectionDroppedMidBody",
              [](auto&, auto& s, auto&, auto& archive) {
                  s.Serve(archive, LocalHttpServer::DropAfter(NEW_ARCHIVE.body, 1000));
              },
              false},
        Fault{"BodyShorterThanListed",
              [](auto&, auto& s, auto&, auto& archive) {
                  // The response itself is complete, so HTTP reports no error. Only the listed
                  // 3000 bytes against the 2000 received reveal the fault.
                  s.Serve(archive, LocalHttpServer::Whole(NEW_ARCHIVE.body.substr(0, 2000)));
              },
              false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DownloadScreenTest, ASlowServerKeepsTheFramesGoingAndTheGaugeMoves) {
    std::vector<Published> next;
    for (int i = 0; i < 4; ++i) {
        next.push_back({"ui/slow" + std::to_string(i), "s", std::string(4000, char('a' + i))});
    }
    Publish(next);
    for (const Published& archive : next) {
        // Replaces the whole answers from Publish; the list itself stays fast.
        server.Serve(ArchivePath(archive.name),
                     LocalHttpServer::Slow(archive.body, 4, std::chrono::milliseconds(40)));
    }
    OpenDownload();
    ASSERT_TRUE(UntilDialog());
    TapDialogButton(*OpenDialog(), 1);
    std::set<std::string> texts;
    std::vector<float> fills;
    const int drawnBefore = session->Engine().FramesDrawn();
    int frames = 0;
    ASSERT_TRUE(Until([&] {
        // The step just taken may have left the scene, and then there is no view to read.
        if (Loaded("Download")) {
            ++frames;
            texts.insert(Screen().view->ProgressText().text);
            const float fill = Screen().view->Gauge().fillAmount;
            // Only changes are kept, so fills[1] is the first value after the starting one,
            // however many frames passed between.
            if (fills.empty() || fills.back() != fill) {
                fills.push_back(fill);
            }
        }
        return Loaded("Home");
    }));
    EXPECT_GT(frames, 20);  // the frame loop ran on while the archives trickled in
    EXPECT_GT(session->Engine().FramesDrawn(), drawnBefore);
    // "4 / 4" is not demanded, as the scene may leave before a frame shows it.
    EXPECT_TRUE(texts.count("1 / 4") && texts.count("2 / 4") && texts.count("3 / 4")) << texts.size();
    ASSERT_GE(fills.size(), 4u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // One archive of four done gives 1 / 4 = 0.25: the gauge counts archives, not bytes.
    EXPECT_FLOAT_EQ(fills[1], 0.25f);
}

TEST_F(DownloadScreenTest, TheSizeIsInMebibytesWithTwoDecimalsAndHalvesGoToEven) {
    Open("Title");
    struct Case {
        int64_t bytes;
        const char* shown;
    };
    const int64_t mib = 1024 * 1024;
    // Eighths of a mebibyte are exact in binary, so 0.125 and 0.375 are true ties and test the
    // rounding rule. 5000 / 1048576 is about 0.005 but just below it, hence 0.00.
    const Case cases[] = {
        {mib * 3 / 2, "1.50MB"},
        {mib, "1.00MB"},
        {mib / 8, "0.12MB"},      // 0.125: the half goes to the even 2
        {mib * 3 / 8, "0.38MB"},  // 0.375: the half goes to the even 8
        {mib * 100 + mib / 3, "100.33MB"},
        {5000, "0.00MB"},
    };
    for (const Case& c : cases) {
        const std::string text = DownloadController::ConfirmText(LanguageCode::Japanese, c.bytes);
        // The leading space pins the whole number: without it "10.12MB" would also end in
        // "0.12MB".
        const std::string end = std::string(" ") + c.shown;
        // Stops before the unsigned subtraction below could wrap round on a text that is too
        // short.
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(text.substr(text.size() - end.size()), end) << c.bytes;
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
