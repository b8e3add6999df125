// An engine on a manual clock, a loopback asset server and an archive directory for the download tests.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/download/AssetBundleList.h"
#include "assets/download/AssetDownloadManager.h"
#include "assets/download/FileDownloader.h"
#include "platform/core/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/object/ObjectTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/SpinUntil.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {

// One archive as the server publishes it.
struct PublishedArchive {
    std::string name;
    std::string hash;
    std::string body;
};

class DownloadTest : public SteppedEngineTest {
  protected:
    static constexpr const char* VERSION_PATH = "assets/1.0.7/android/";

    void TearDown() override {
        Net::AssetDownloadManager::Destroy();
        Step();
        Platform::HttpClient::Reset();
        SteppedEngineTest::TearDown();
    }

    // Steps frames of 1/60 s until `done` holds; the server answers on its own thread meanwhile.
    void StepUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(SpinUntil(done, [&] { Step(1, 1.0 / 60); })) << "the download never ended";
    }

    std::filesystem::path DataPath() const { return temp.Path() / "AssetBundles"; }
    std::string BaseUrl() const { return server.BaseUrl() + VERSION_PATH; }
    std::string ListPath() const { return std::string("/") + VERSION_PATH + "asset_list.json"; }
    std::string ArchivePath(const std::string& name) const { return std::string("/") + VERSION_PATH + name; }

    static Net::AssetBundleList ListOf(const std::vector<PublishedArchive>& archives) {
        Net::AssetBundleList list;
        for (const PublishedArchive& archive : archives) {
            list.Add({archive.name, archive.hash, static_cast<int64_t>(archive.body.size())});
        }
        return list;
    }

    // The server's list and archives.
    void Publish(const std::vector<PublishedArchive>& archives) {
        server.Serve(ListPath(), LocalHttpServer::Whole(ListOf(archives).ToJson()));
        for (const PublishedArchive& archive : archives) {
            server.Serve(ArchivePath(archive.name), LocalHttpServer::Whole(archive.body));
        }
    }

    // What a complete earlier download left: the archives and the current list.
    void Install(const std::vector<PublishedArchive>& archives) {
        for (const PublishedArchive& archive : archives) {
            const std::filesystem::path file = DataPath() / archive.name;
            std::filesystem::create_directories(file.parent_path());
            Platform::WriteAllTextAtomic(file, archive.body);
        }
        ListOf(archives).WriteFile(DataPath() / Net::AssetDownloadManager::CURRENT_LIST_FILE);
    }

    // Every file below the archive directory by relative path, with its content.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        if (!std::filesystem::exists(DataPath())) {
            return files;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath())) {
            if (entry.is_regular_file()) {
                files[std::filesystem::relative(entry.path(), DataPath()).generic_string()] =
                    Platform::ReadAllText(entry.path());
            }
        }
        return files;
    }

    struct Run {
        bool listFetched = false;
        bool completed = false;
        std::vector<std::string> errors;
        std::vector<Net::DownloadProgressEventArgs> progress;
        std::vector<int64_t> progressFrames;  // the frame each progress event came in
    };

    // The download screen's road: fetch the list, then the archives, until completion or an error.
    Run Download(const std::string& listUrl, const std::string& baseUrl, bool force = false) {
        Run run;
        Net::AssetDownloadManager::StartDownload(
            listUrl, baseUrl, DataPath().generic_string(),
            [&](void*, const Platform::EventArgs&) {
                run.listFetched = true;
                Net::AssetDownloadManager& manager = Net::AssetDownloadManager::Instance();
                manager.onComplete.Subscribe(
                    [&](void*, const Platform::EventArgs&) { run.completed = true; });
                manager.StartAssetDownload();
            },
            [&](void*, const Net::DownloadProgressEventArgs& args) {
                run.progress.push_back(args);
                run.progressFrames.push_back(Platform::Time::frameCount);
            },
            [&](void*, const Net::DownloadErrorEventArgs& args) { run.errors.push_back(args.message); },
            force);
        StepUntil([&] { return run.completed || !run.errors.empty(); });
        Step(3, 1.0 / 60);  // nothing more comes
        // The handlers above refer to `run`: they go with the manager, as when the screen destroys it.
        Net::AssetDownloadManager::Destroy();
        Step();
        return run;
    }
    Run Download(bool force = false) { return Download(BaseUrl() + "asset_list.json", BaseUrl(), force); }

    // The archive paths the server was asked for, in order (the list left out).
    std::vector<std::string> ArchiveRequests() const {
        std::vector<std::string> paths;
        for (const LocalHttpServer::Request& request : server.Requests()) {
            if (request.path != ListPath()) {
                paths.push_back(
                    request.path.substr(ListPath().size() - std::string("asset_list.json").size()));
            }
        }
        return paths;
    }

    LocalHttpServer server;
    TempDir temp;
};

}  // namespace Quenbrook::Testing
