// Data folder resolution, name checks and atomic text files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/FileStore.h"
#include "../support/TempDir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for a test and puts it back.
class ScopedEnv {
public:
    // A null value clears the variable. The old value is copied into a string because setenv may
    // invalidate the pointer getenv returned. The name is kept as a bare pointer, so it must
    // outlive this object; literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is unset again.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FileStore, FolderComesFromOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(FileStore().Dir(), fs::path("/data/xdg/glintpop"));
        // A folder passed in wins even while XDG_DATA_HOME is set, and is used as it stands, with
        // no glintpop added.
        EXPECT_EQ(FileStore(fs::path("/elsewhere")).Dir(), fs::path("/elsewhere"));
    }
    // Unset, empty and relative values all fall back to HOME. The cast gives the list one element
    // type, which a bare nullptr beside literals would not.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(FileStore().Dir(), fs::path("/home/player/.local/share/glintpop"));
    }
}

TEST(FileStore, RefusesNamesThatAreNotPlainFileNames) {
    testing::TempDir tmp;
    const FileStore files(tmp.path() / "data");
    // The length 3 keeps the NUL inside the last name; without it the string would end at "a", a
    // plain name.
    for (const std::string& bad : {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
                                  std::string("../escape.txt"), std::string("/etc/passwd"),
                                  std::string("a\0b", 3)}) {
        EXPECT_FALSE(files.Path(bad)) << bad;
        EXPECT_FALSE(files.WriteTextAtomic(bad, "x")) << bad;
        EXPECT_FALSE(files.ReadText(bad)) << bad;
        EXPECT_FALSE(files.Exists(bad)) << bad;
    }
    // "../escape.txt" taken from the data folder would have landed here.
    EXPECT_FALSE(fs::exists(tmp.path() / "escape.txt"));
    EXPECT_EQ(files.Path("StarData.txt"), tmp.path() / "data" / "StarData.txt");
    EXPECT_TRUE(FileStore::IsPlainName("..hidden"));
}

TEST(FileStore, WritesAtomicallyCreatingTheFolderAndLeavingNoTempFiles) {
    testing::TempDir tmp;
    const FileStore files(tmp.path() / "new" / "folder");
    EXPECT_FALSE(files.ReadText("StarData.txt"));
    EXPECT_FALSE(files.Exists("StarData.txt"));

    // The explicit length of 10 carries the NUL and the 0xFF byte, which is not valid UTF-8: the
    // store must return bytes unchanged.
    const std::string bytes("{\"a\":1}\n\0\xff", 10);
    ASSERT_TRUE(files.WriteTextAtomic("StarData.txt", bytes));
    EXPECT_EQ(files.ReadText("StarData.txt"), bytes);
    ASSERT_TRUE(files.WriteTextAtomic("StarData.txt", "second"));
    EXPECT_EQ(files.ReadText("StarData.txt"), "second");
    ASSERT_TRUE(files.WriteTextAtomic("empty.txt", ""));
    // An empty file reads as an empty string, not as the missing value that an absent file gives.
    EXPECT_EQ(files.ReadText("empty.txt"), "");

    // Three writes to two names must leave two entries; a leftover temp file would raise the count
    // and fail the name check.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(files.Dir())) {
        ++entries;
        EXPECT_TRUE(e.path().filename() == "StarData.txt" || e.path().filename() == "empty.txt")
            << e.path();
    }
    EXPECT_EQ(entries, 2);
}

TEST(FileStore, FailedWriteKeepsTheOldContent) {
    testing::TempDir tmp;
    const FileStore files(tmp.path());
    ASSERT_TRUE(files.WriteTextAtomic("StarData.txt", "old"));
    // A folder in the way of the rename makes the write fail after the temp file is written.
    fs::create_directory(tmp.path() / "blocked");
    // A file cannot be renamed over a folder, and this inner one also keeps "blocked" from being
    // empty.
    fs::create_directory(tmp.path() / "blocked" / "inside");
    EXPECT_FALSE(files.WriteTextAtomic("blocked", "new"));
    EXPECT_EQ(files.ReadText("StarData.txt"), "old");
    EXPECT_FALSE(files.ReadText("blocked"));
    // The failed write must also remove its temp file, looked for here beside the target by the
    // ".tmp-" in its name.
    for (const auto& e : fs::directory_iterator(tmp.path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

}  // namespace
}  // namespace plat
