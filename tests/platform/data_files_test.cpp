// The game's data read through one source: the folder reader and SDL's agree on what is a file, and a
// whole game boots from a source with no folder behind its paths, as an Android package's assets are.
#include "platform/data_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "core/game.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_data_source.h"
#include "tests/app/game_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(DataSources, AgreeOnFilesFoldersAndMissingPaths) {
    const fs::path dir = fs::temp_directory_path() / ("sidetrack-data-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    const std::string binary("PNG\0\r\n\x1a\xff tail", 14);
    std::ofstream(dir / "picture.png", std::ios::binary) << binary;
    std::ofstream(dir / "empty.txt", std::ios::binary);
    struct Case {
        const char* name;
        bool file;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {{"picture.png", true, binary},
                          {"empty.txt", true, std::string()},
                          {"folder", false, std::nullopt},
                          {"missing.json", false, std::nullopt},
                          {"folder/missing.json", false, std::nullopt}};
    const FolderDataSource folder;
    const SdlDataSource sdl;
    for (const DataSource* source :
         {static_cast<const DataSource*>(&folder), static_cast<const DataSource*>(&sdl)})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source == &folder ? "folder: " : "SDL: ") + c.name);
            const std::string path = (dir / c.name).string();
            EXPECT_EQ(source->IsFile(path), c.file);
            EXPECT_EQ(source->Read(path), c.bytes);
        }
    fs::remove_all(dir);
}

// Serves "<root>/..." from the shipped data folder, through SDL as the game does, and notes every path
// asked for. Nothing exists on disk at the root, so a read that went around the layer would find nothing.
class PackageSource final : public DataSource {
  public:
    explicit PackageSource(std::string root) : root_(std::move(root)) {}
    [[nodiscard]] std::optional<std::string> Read(const std::string& path) const override {
        Note(path);
        const auto real = Real(path);
        return real ? sdl_.Read(*real) : std::nullopt;
    }
    [[nodiscard]] bool IsFile(const std::string& path) const override {
        const auto real = Real(path);
        return real && sdl_.IsFile(*real);
    }
    [[nodiscard]] std::set<std::string> read() const {
        const std::lock_guard lock(mutex_);
        return read_;
    }

  private:
    [[nodiscard]] std::optional<std::string> Real(const std::string& path) const {
        if (path.rfind(root_ + "/", 0) != 0) return std::nullopt;
        return std::string(SIDETRACK_DATA_DIR) + path.substr(root_.size());
    }
    void Note(const std::string& path) const {
        const std::lock_guard lock(mutex_);
        read_.insert(path.rfind(root_ + "/", 0) == 0 ? path.substr(root_.size() + 1) : path);
    }
    std::string root_;
    SdlDataSource sdl_;
    mutable std::mutex mutex_;
    mutable std::set<std::string> read_;
};

TEST(DataSources, TheGameBootsFromASourceWithNoFolderBehindItsPaths) {
    const std::string root = "package-assets-" + std::to_string(::getpid());
    ASSERT_FALSE(fs::exists(root));
    const std::string savedDirectory = Resources::DataDirectory();
    auto owned = std::make_unique<PackageSource>(root);
    const PackageSource& source = *owned;
    DataFiles::SetSource(std::move(owned));
    Resources::SetDataDirectory(root);
    game_test::UseEmptyProfileFolder();
    {
        Options options;
        options.headless = true;
        options.seed = 3;
        GameApp app(options);
        ASSERT_TRUE(app.Boot()) << app.startupError();
        for (int i = 0; i < 240 && !(Game::Instance() && Game::Instance()->IsInTopMenu.Value()); ++i)
            app.Step(game_test::kFrame);
        ASSERT_TRUE(Game::Instance() && Game::Instance()->IsInTopMenu.Value())
            << "the top menu did not come up";
    }
    const std::set<std::string> read = source.read();
    DataFiles::SetSource(nullptr);
    Resources::SetDataDirectory(savedDirectory);
    // Scenes, text, catalogues, sounds and sprites all came through the source.
    for (const char* expected :
         {"scenes/Boot.json", "scenes/Merge.json", "Text/english_locale.txt", "Sounds/manifest.json",
          "Text/Upgrades.json", "ui/sprites/sprites.json", "ui/sprites/coin.png"})
        EXPECT_TRUE(read.count(expected)) << expected << " was not read through the data source";
}

}  // namespace
