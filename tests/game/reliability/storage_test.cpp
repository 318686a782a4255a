// Damaged or unwritable stores: a damaged file is moved aside and a fresh one kept; a file
// that can only be read still shows its progress, and the player is told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/GameFixture.h"
#include "host/HostStore.h"
#include "platform/io/SqlitePrefStore.h"

namespace gp::testing {
namespace {

namespace fs = std::filesystem;

// Opens real SQLite files in a folder of their own, after damaging them or taking away write
// access, and checks what the stores keep. The damage tests write through one store, close it and
// read through a second, so the value must have come from disk. The read-only test hands its store
// to a whole game and checks the resumed board and the notice. The folder name combines the
// process id and a random number, so parallel runs do not share files.
struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("glintpop-store-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        // MakeUnwritable may have taken write permission from the folder, and without it the
        // entries could not be deleted.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(path);
    }
    int MovedAside(const std::string& name) const {
        int n = 0;
        // Matches only the start of the name, since whatever follows the marker is left open; each
        // match adds one.
        for (const auto& e : fs::directory_iterator(path)) n += e.path().filename().string().starts_with(name + ".corrupt-");
        return n;
    }
};

// A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(Storage, DamagedFilesAreMovedAsideAndAFreshStoreIsKept) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // The first two are proper databases whose prefs table has the wrong shape, so opening the
    // file without an error is not enough to accept it. The third is no database at all.
    const std::vector<Case> cases = {
        {"wrong columns", [](const fs::path& f) { Sql(f, "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('Level','3');"); }},
        {"extra column", [](const fs::path& f) { Sql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, note);"); }},
        {"not a database", [](const fs::path& f) { std::ofstream(f) << "this is not a database, just text"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.damage(dir.path / plat::SqlitePrefStore::kFileName);
        {
            // The inner block closes this store before the file is opened again below.
            plat::SqlitePrefStore store(dir.path);
            EXPECT_TRUE(store.IsPersistent());
            store.SetInt("Level", 4);
        }
        EXPECT_EQ(dir.MovedAside(plat::SqlitePrefStore::kFileName), 1);
        plat::SqlitePrefStore again(dir.path);
        EXPECT_EQ(again.GetInt("Level", 0), 4);
    }
}

TEST(Storage, ADamagedHostFileIsMovedAsideLikewise) {
    TempDir dir;
    std::ofstream(dir.path / host::HostStore::kFileName) << std::string(5000, 'x');
    {
        host::HostStore store(dir.path);
        EXPECT_TRUE(store.IsPersistent());
        store.AddCoins(250);
    }
    EXPECT_EQ(dir.MovedAside(host::HostStore::kFileName), 1);
    host::HostStore again(dir.path);
    EXPECT_EQ(again.Coins(), 250);
}

// A store that can be read but not written: a read-only folder, or (as root, whom folder
// permissions do not stop) a WAL index that cannot be made.
void MakeUnwritable(const fs::path& dir) {
    if (::geteuid() != 0) {
        // Replaces the permissions, leaving read and search. Search is still needed to reach the
        // file on the next line.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(dir / plat::SqlitePrefStore::kFileName, fs::perms::owner_read);
    } else {
        // A folder takes the name SQLite needs for its shared-memory file, so that file cannot be
        // created even by root.
        fs::create_directory(fs::path(dir) += std::string("/") + plat::SqlitePrefStore::kFileName + "-shm");
    }
}

TEST(Storage, AReadOnlyStoreShowsTheStoredProgressAndTellsThePlayerOnce) {
    TempDir dir;
    {
        // Written and closed while the folder is still writable; the game below resumes from these
        // values.
        plat::SqlitePrefStore store(dir.path);
        store.SetInt("Level", 4);
        store.SetInt("Score", 5300);
        store.SetText("Isspecillevel", "False");
        store.SetText("StarColorDate", R"({"colorList":[{"x":9,"y":0,"color":2},{"x":9,"y":1,"color":2}]})");
        store.SetInt("NewplayerGuildNum", 1);
    }
    MakeUnwritable(dir.path);
    auto store = std::make_unique<plat::SqlitePrefStore>(dir.path);
    EXPECT_FALSE(store->CanSave());
    EXPECT_TRUE(store->IsReadOnlyCopy());
    EXPECT_EQ(store->GetInt("Level", 0), 4);

    GameFixture f;
    // Replaced before StartUp, so the game reads its progress from the read-only store from the
    // beginning.
    f.services.prefs = std::move(store);
    f.StartUp();
    auto* resume = f.Find("ContinueGameView/continueBtn");
    ASSERT_NE(resume, nullptr);
    resume->GetComponent<tk::Button>()->Press();
    f.Frames(2);
    EXPECT_EQ(f.View().m_context->level, 4);
    EXPECT_EQ(f.View().m_context->score, 5300);
    // The stored colour list holds two stars, and both must be back on the board.
    EXPECT_EQ(f.Board().StarCount(), 2);
    EXPECT_TRUE(f.View().tipWindow->ActiveSelf());
    EXPECT_EQ(f.View().tipText->text, StarGameMainView::kCannotSaveText);
    // The session still plays on what it changed.
    f.Prefs().SetInt("Score", 5400);
    EXPECT_EQ(f.Prefs().GetInt("Score", 0), 5400);
}

TEST(Storage, AWritableStoreSaysNothing) {
    GameFixture f;
    f.StartUp();
    // Compares only the text, so a tip with other words would not fail this test.
    EXPECT_NE(f.View().tipText->text, StarGameMainView::kCannotSaveText);
}

}  // namespace
}  // namespace gp::testing
