// The SQLite store on disk: persistence, damaged files, an unusable folder, and the promise
// that an acknowledged write survives the process being killed at any moment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/io/SqlitePrefStore.h"
#include "../support/TempDir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Tests the SQLite store with real files: reopening, batches, damaged files, a folder that cannot
// be used, and a writer killed with SIGKILL. In the kill tests a forked child opens its own store
// and reports through a pipe; the parent kills it, waits for its end and only then opens the store
// to compare. No store is open in the parent at the moment of a fork, because SQLite connections
// must not be carried into a child process.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            found.push_back(e.path());
        }
    }
    return found;
}

// Binary mode keeps the bytes unchanged, and a file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so a store opened next sees all the
// bytes.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(SqlitePrefStore, ValuesSurviveReopening) {
    testing::TempDir tmp;
    {
        SqlitePrefStore store(tmp.path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), tmp.path() / "prefs.sqlite3");
        store.SetInt("level", 7);
        store.SetFloat("playerYuE", 12.34f);
        // Looks like a number but was written as a text, and must come back as one.
        store.SetText("LastTime", "-8584975396854775808");
        store.SetInt("gone", 1);
        store.Delete("gone");
    }
    // The first store was closed by the end of its scope, so these values can only come from disk.
    SqlitePrefStore store(tmp.path());
    EXPECT_EQ(store.GetInt("level", 0), 7);
    EXPECT_EQ(store.GetFloat("playerYuE", 0), 12.34f);
    EXPECT_EQ(store.GetText("LastTime", ""), "-8584975396854775808");
    EXPECT_FALSE(store.Has("gone"));
    EXPECT_TRUE(CorruptCopies(tmp.path()).empty());
}

TEST(SqlitePrefStore, BatchIsSeenByOthersOnlyWhenTheOutermostEnds) {
    testing::TempDir tmp;
    // Two stores on one file act as two connections, so the reader sees only what the writer has
    // committed.
    SqlitePrefStore writer(tmp.path());
    SqlitePrefStore reader(tmp.path());
    writer.SetFloat("playerYuE", 1);
    {
        // A batch lasts as long as its object. Ending the inner one commits nothing; the end of
        // the outer one publishes both the 2 and the text together.
        PrefBatch outer(writer);
        writer.SetFloat("playerYuE", 2);
        {
            PrefBatch inner(writer);
            writer.SetText("paid", "True");
        }
        EXPECT_EQ(writer.GetText("paid", ""), "True") << "a batch reads its own writes";
        EXPECT_FALSE(reader.Has("paid")) << "an inner batch committed early";
        EXPECT_EQ(reader.GetFloat("playerYuE", 0), 1);
    }
    EXPECT_EQ(reader.GetFloat("playerYuE", 0), 2);
    EXPECT_EQ(reader.GetText("paid", ""), "True");
}

TEST(SqlitePrefStoreDurability, KillInsideABatchKeepsNoneOfItsWrites) {
    testing::TempDir tmp;
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    // The child opens the store itself after the fork, so the parent never shares its connection.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        SqlitePrefStore store(tmp.path());
        store.SetInt("stock", 5);
        // The 5 before this line is committed on its own. The 4 after it belongs to the open
        // batch, and the byte is sent only once that write has returned, so the kill always falls
        // between write and commit.
        PrefBatch batch(store);
        store.SetInt("stock", 4);
        const char ready = 1;
        if (::write(fds[1], &ready, 1) != 1) ::_exit(1);
        ::pause();  // killed here, half-way through the batch
        ::_exit(0);
    }
    ::close(fds[1]);
    char ready = 0;
    // Blocks until the child is inside its batch. The parent has closed its own writing end, so a
    // child that died early makes this read return 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(fds[0], &ready, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child has been reaped its file locks are gone, and the store can be opened without
    // meeting them.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);
    SqlitePrefStore store(tmp.path());
    EXPECT_EQ(store.GetInt("stock", 0), 5);
}

TEST(SqlitePrefStore, GarbageFileIsMovedAsideAndAFreshStoreUsed) {
    testing::TempDir tmp;
    // Filled from a fixed seed, so every run meets the same unreadable bytes.
    std::string garbage(4096, '\0');
    std::mt19937 rng(1);
    for (auto& c : garbage) {
        c = static_cast<char>(rng());
    }
    WriteAll(tmp.path() / "prefs.sqlite3", garbage);
    // SQLite keeps its write-ahead log beside the database under this name. A leftover one must
    // not be applied to the fresh database that takes the old name.
    WriteAll(tmp.path() / "prefs.sqlite3-wal", "stale journal");
    {
        SqlitePrefStore store(tmp.path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level", -1), -1);
        store.SetInt("level", 3);
    }
    const auto copies = CorruptCopies(tmp.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), garbage) << "the unreadable file is kept for inspection";
    // Opened once more to prove that the replacement is itself kept on disk and not merely held in
    // memory.
    EXPECT_EQ(SqlitePrefStore(tmp.path()).GetInt("level", -1), 3);
}

TEST(SqlitePrefStore, DamagedPagesFailTheCheckAndAreMovedAside) {
    testing::TempDir tmp;
    {
        SqlitePrefStore store(tmp.path());
        // About 200 KB of values, enough to fill many pages. The size check below confirms that
        // they reached the main file rather than sitting in the log.
        for (int i = 0; i < 2000; ++i) {
            store.SetText("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    const fs::path file = tmp.path() / "prefs.sqlite3";
    std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 16384u);
    // The first 4096 bytes stay as they were, including the file header, so the file still looks
    // like a database. The damage only shows when the pages behind it are checked.
    for (size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteAll(file, bytes);

    SqlitePrefStore store(tmp.path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(CorruptCopies(tmp.path()).size(), 1u);
    EXPECT_FALSE(store.Has("key1"));
    store.SetInt("fresh", 1);
    EXPECT_EQ(store.GetInt("fresh", 0), 1);
}

TEST(SqlitePrefStore, UnusableFolderFallsBackToMemory) {
    testing::TempDir tmp;
    // A plain file stands where a folder would be needed, so creating anything beneath it fails,
    // even for a user whom permissions would not stop.
    WriteAll(tmp.path() / "not-a-folder", "x");
    SqlitePrefStore store(tmp.path() / "not-a-folder" / "data");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("level", 2);
    EXPECT_EQ(store.GetInt("level", 0), 2);
}

// ---- Killed writer ----

constexpr int kKeys = 13;

// The round is part of the key, so later rounds leave earlier data alone and it can be checked
// again. In round 2, write 18 goes to r2k5, since 18 % 13 is 5.
std::string KeyOf(int round, std::uint32_t i) {
    std::string key(1, 'r');
    key.append(std::to_string(round)).append(1, 'k').append(std::to_string(i % kKeys));
    return key;
}

// Write number i: cycles through the three types and a delete, so every key sees each.
void ApplyWrite(PrefStore& store, int round, std::uint32_t i) {
    const std::string key = KeyOf(round, i);
    switch (i % 4) {
        case 0:
            // The stored value is the write number itself, so a later read can tell which write it
            // came from.
            store.SetInt(key, static_cast<int>(i));
            break;
        case 1:
            store.SetText(key, std::string("t").append(std::to_string(i)));
            break;
        case 2:
            // The added quarter is exact in a float for write numbers below 4,194,304; beyond that
            // WriteFound could no longer recover the number.
            store.SetFloat(key, static_cast<float>(i) + 0.25f);
            break;
        default:
            store.Delete(key);
            break;
    }
}

// Which write left the key as it is; nullopt when the key is absent.
std::optional<std::int64_t> WriteFound(const PrefStore& store, const std::string& key) {
    const auto type = store.TypeOf(key);
    if (!type) {
        return std::nullopt;
    }
    switch (*type) {
        case PrefType::Int:
            return store.GetInt(key, -1);
        case PrefType::Text: {
            const std::string t = store.GetText(key, "");
            // Undoes the prefix: t17 gives 17. A text too short or not numeric gives -1, which
            // matches no write.
            return t.size() > 1 ? text::ParseInt64(std::string_view(t).substr(1), -1) : -1;
        }
        case PrefType::Float:
            return static_cast<std::int64_t>(store.GetFloat(key, -1.0f) - 0.25f);
    }
    return -1;
}

// The body of the child process. It must not return, or the child would carry on with the test as
// a second copy of the parent. Each number goes into the pipe only after its write has returned,
// and such small pipe writes are not split, so the parent reads whole numbers in order.
[[noreturn]] void RunWriter(const fs::path& dir, int round, int ackFd) {
    SqlitePrefStore store(dir);
    for (std::uint32_t i = 0;; ++i) {
        ApplyWrite(store, round, i);
        // The write has returned: from here on it must survive.
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            ::_exit(1);
        }
    }
}

TEST(SqlitePrefStoreDurability, AcknowledgedWritesSurviveSigkillAtRandomMoments) {
    testing::TempDir tmp;
    // A new seed each run varies the kill points; the trace prints it on failure so that the same
    // choices can be made again, though exact timing will still differ.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    constexpr int kRounds = 10;
    // Per round: the last acknowledged write of every key, and the highest write acknowledged.
    std::vector<std::map<std::string, std::uint32_t>> lastAcked(kRounds);
    // Optional because write 0 is a real write: an empty entry means that nothing was
    // acknowledged.
    std::vector<std::optional<std::uint32_t>> highestAcked(kRounds);

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(tmp.path(), round, fds[1]);
        }
        ::close(fds[1]);

        // Kill after a random number of acknowledgements plus a few random microseconds;
        // round 0 kills during start-up.
        const std::uint32_t killAfter = round == 0 ? 0 : rng() % 3000;
        // Without this delay the kill would tend to fall just after an acknowledgement; the extra
        // microseconds spread it over all stages of a write.
        const auto extraDelay = std::chrono::microseconds(rng() % 3000);
        // A slow writer is killed at this point even if it has not reached its count, so a round
        // cannot wait for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool killed = false;
        auto record = [&](std::uint32_t i) {
            // Numbers arrive in the order written, so the last one stored for a key is its latest
            // acknowledged write.
            lastAcked[static_cast<size_t>(round)][KeyOf(round, i)] = i;
            highestAcked[static_cast<size_t>(round)] = i;
        };
        std::uint32_t acks = 0;
        for (;;) {
            // After the kill the loop goes on reading: acknowledgements still in the pipe are
            // promises too, and skipping them would make correct data look wrong.
            if (!killed && (acks >= killAfter || std::chrono::steady_clock::now() > deadline)) {
                std::this_thread::sleep_for(extraDelay);
                ::kill(child, SIGKILL);
                killed = true;
            }
            pollfd pfd{fds[0], POLLIN, 0};
            // The 100 ms limit brings the loop back to the deadline check even when the child
            // sends nothing.
            if (::poll(&pfd, 1, 100) <= 0) {
                continue;
            }
            std::uint32_t buf[256];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) {
                break;  // the child is gone and everything it acknowledged has been read
            }
            ASSERT_EQ(n % static_cast<ssize_t>(sizeof(std::uint32_t)), 0);
            for (ssize_t k = 0; k < n / static_cast<ssize_t>(sizeof(std::uint32_t)); ++k) {
                record(buf[k]);
                ++acks;
            }
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Any other ending means that the writer failed by itself, and the comparison below would
        // prove nothing about kills.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer died on its own";

        SqlitePrefStore store(tmp.path());
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_TRUE(CorruptCopies(tmp.path()).empty()) << "round " << round << " left a damaged file";
        // Earlier rounds are checked again, since neither a later kill nor the recovery after it
        // may harm older data.
        for (int r = 0; r <= round; ++r) {
            // The write after the highest acknowledged one may have been running at the kill. With
            // nothing acknowledged that is write 0.
            const std::uint32_t inFlight = highestAcked[static_cast<size_t>(r)] ? *highestAcked[static_cast<size_t>(r)] + 1 : 0;
            for (std::uint32_t k = 0; k < kKeys; ++k) {
                const std::string key = KeyOf(r, k);
                const auto found = WriteFound(store, key);
                const auto acked = lastAcked[static_cast<size_t>(r)].find(key);
                // The write that was running when round r's writer was killed may or may not
                // have landed.
                const bool inFlightHere = KeyOf(r, inFlight) == key;
                auto is = [&](std::uint32_t i) {
                    // Every fourth write is a delete, so its success shows as an absent key; the
                    // other kinds must show their own number.
                    return i % 4 == 3 ? !found : found && *found == static_cast<std::int64_t>(i);
                };
                // A key without any acknowledged write is expected to be absent.
                const bool asAcked = acked == lastAcked[static_cast<size_t>(r)].end() ? !found : is(acked->second);
                // Say write 28 was the last acknowledged. Key k3 was last confirmed by write 16,
                // and write 29 was possibly under way for the same key, so 16 and 29 both pass
                // there. The other keys must match their acknowledged state exactly.
                EXPECT_TRUE(asAcked || (inFlightHere && is(inFlight)))
                    << "round " << r << " key " << key << " holds write "
                    << (found ? std::to_string(*found) : "none") << ", last acknowledged "
                    << (acked == lastAcked[static_cast<size_t>(r)].end() ? "none" : std::to_string(acked->second));
            }
        }
    }
    std::uint32_t total = 0;
    for (const auto& h : highestAcked) {
        // Numbers start at 0, so a highest write of n means n + 1 writes.
        total += h ? *h + 1 : 0;
    }
    EXPECT_GT(total, 1000u) << "the writers barely ran; the kills tested little";
}

}  // namespace
}  // namespace plat
