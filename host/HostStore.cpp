/*
 * Keeps the wallet, payouts, rewards and task claims in one SQLite database, reached over a single
 * connection. The private struct opens and checks the file, prepares statements and wraps work in
 * transactions, and the public methods are thin queries on top of it. Operations that touch
 * several tables run as steps of one transaction, where a step that returns false undoes the
 * earlier ones. Reads that fail give zero, false or an empty list, so a caller cannot tell them
 * from missing data except through the log.
 */
#include "host/HostStore.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace host {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The _v2 close matters in Open: when the integrity check fails, the connection is reset while the
// check's statement is still alive. SQLite then defers the real close until that statement is
// finalized, where plain sqlite3_close would refuse.
struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Runs at every open, so each statement must do nothing on a database that already has its tables
// and wallet row. The CHECK holds the wallet to the one row with id 1, which the other statements
// address directly.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS wallet (id INTEGER PRIMARY KEY CHECK (id = 1), coins INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO wallet (id, coins) VALUES (1, 0);"
    "CREATE TABLE IF NOT EXISTS tier_use (day TEXT NOT NULL, fen INTEGER NOT NULL, used INTEGER NOT NULL,"
    " PRIMARY KEY (day, fen));"
    "CREATE TABLE IF NOT EXISTS withdrawals (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
    " day TEXT NOT NULL, fen INTEGER NOT NULL, state TEXT NOT NULL, method TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS rewards (id INTEGER PRIMARY KEY AUTOINCREMENT, reward_type INTEGER NOT NULL,"
    " total INTEGER NOT NULL, imp INTEGER NOT NULL, click INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS task_claims (code INTEGER NOT NULL, param INTEGER NOT NULL,"
    " PRIMARY KEY (code, param));";

}  // namespace

// Holds the connection and the building blocks. AddCoins, AddReward and Claim start no transaction
// themselves, so the outer class can join them into one with InTransaction; called alone, each is
// a single statement that SQLite commits by itself.
struct HostStore::Impl {
    Database db;
    bool persistent = false;

    // Tries the file, then a fresh file if the old one was damaged, then memory. A failure to
    // create the folder is not tested here, because it shows up as a failed open. Failures other
    // than damage, such as a locked or unwritable file, leave the file where it is.
    explicit Impl(const std::filesystem::path& dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        const std::string file = (dataDir / kFileName).string();
        bool damaged = false;
        bool opened = Open(file, true, &damaged);
        // A damaged file is kept for inspection under a dated name and a fresh one started,
        // rather than running in memory for good.
        if (!opened && damaged && MoveAside(file)) opened = Open(file, true, &damaged);
        if (opened) {
            persistent = true;
            return;
        }
        spdlog::error("host: cannot use {}; the simulated host keeps its state in memory", file);
        Open(":memory:", false);
    }

    // Extended result codes carry the primary code in their low byte, so the mask is needed once
    // they are switched on: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF gives 11, SQLITE_CORRUPT.
    static bool IsCorruption(int rc) {
        const int primary = rc & 0xFF;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    // Opens and prepares one database, leaving db null on failure. The fail helper takes the
    // result code by value, since the connection that produced it is closed there; error texts
    // must be read before calling it.
    bool Open(const std::string& name, bool onDisk, bool* damaged = nullptr) {
        auto fail = [&](int rc) {
            if (damaged) *damaged = IsCorruption(rc);
            db.reset();
            return false;
        };
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails, so it is owned before the
        // result is tested and is closed on either path.
        db.reset(raw);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), 2000);
        if (onDisk) {
            // Opening alone does not read the file, so content that is not a database is first
            // noticed by these statements. That is why their result codes go through fail and can
            // set damaged.
            if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
            if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
        }
        if ((rc = Exec(kSchema)) != SQLITE_OK) {
            spdlog::error("host: cannot create the tables: {}", sqlite3_errmsg(db.get()));
            return fail(rc);
        }
        // quick_check answers with a single row "ok" for a sound file and with descriptions of the
        // problems otherwise. Whatever goes wrong here is reported as corruption, which makes the
        // constructor move the file aside.
        if (onDisk) {
            Statement check = Prepare("PRAGMA quick_check");
            const unsigned char* text = nullptr;
            if (!check || sqlite3_step(check.get()) != SQLITE_ROW || !(text = sqlite3_column_text(check.get(), 0)) ||
                std::string(reinterpret_cast<const char*>(text)) != "ok") {
                spdlog::error("host: integrity check of {} failed", name);
                return fail(SQLITE_CORRUPT);
            }
        }
        return true;
    }

    // Must run after the failed Open has released the connection, as it renames the file that was
    // open. Returns false when the main file cannot be renamed, and the constructor then falls
    // back to memory.
    static bool MoveAside(const std::string& file) {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        std::string suffix = std::string(".corrupt-") + stamp;
        std::error_code ec;
        // Two moves in the same second would share a name, and a rename could overwrite the
        // earlier copy. A counter is added until the name is free: .corrupt-20250102-030405, then
        // .corrupt-20250102-030405-1.
        for (int n = 1; std::filesystem::exists(file + suffix, ec); ++n) suffix = std::string(".corrupt-") + stamp + "-" + std::to_string(n);
        std::filesystem::rename(file, file + suffix, ec);
        if (ec) {
            spdlog::error("host: cannot move damaged {} aside: {}", file, ec.message());
            return false;
        }
        spdlog::warn("host: {} is not a usable database; moved it to {} and starting empty", file, file + suffix);
        // A journal left beside the old file must not be replayed into the new one.
        for (const char* side : {"-wal", "-shm"}) {
            const std::string from = file + side;
            if (std::filesystem::exists(from, ec)) {
                // The side files get the same suffix, so they can be matched to the main file they
                // belong to. One that cannot be renamed is deleted instead.
                std::filesystem::rename(from, from + suffix, ec);
                if (ec) std::filesystem::remove(from, ec);
            }
        }
        return true;
    }

    int Exec(const char* sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            spdlog::error("host: {} failed: {}", sql, message ? message : "?");
        }
        sqlite3_free(message);
        return rc;
    }

    // Returns null after logging when there is no connection or the SQL does not compile, so
    // callers must test the result before binding or stepping.
    Statement Prepare(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        if (!db || sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
            spdlog::error("host: cannot prepare '{}': {}", sql, db ? sqlite3_errmsg(db.get()) : "no database");
            return nullptr;
        }
        return Statement(raw);
    }

    // Runs `body` inside one transaction: committed when it returns true, rolled back
    // otherwise, so a kill or a failed statement half-way leaves nothing of it behind.
    template <class Body>
    bool InTransaction(Body&& body) {
        // IMMEDIATE takes the write lock at the start, so what the body reads cannot be changed by
        // another connection before it writes. SQLite does not nest BEGIN, so the body must not
        // call InTransaction again.
        if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
        const bool ok = body();
        if (ok && Exec("COMMIT") == SQLITE_OK) return true;
        Exec("ROLLBACK");
        return false;
    }

    bool AddCoins(std::int64_t delta) {
        // Clamps inside the statement: with 50 coins, a delta of -80 leaves 0 and still counts as
        // success.
        Statement s = Prepare("UPDATE wallet SET coins = max(0, coins + ?1) WHERE id = 1");
        if (!s) return false;
        sqlite3_bind_int64(s.get(), 1, delta);
        return Done(s.get());
    }

    bool AddReward(const RewardRecord& record) {
        Statement s = Prepare("INSERT INTO rewards (reward_type, total, imp, click) VALUES (?1, ?2, ?3, ?4)");
        if (!s) return false;
        sqlite3_bind_int(s.get(), 1, record.rewardType);
        sqlite3_bind_int(s.get(), 2, record.total);
        sqlite3_bind_int(s.get(), 3, record.imp);
        sqlite3_bind_int(s.get(), 4, record.click);
        return Done(s.get());
    }

    // True when the claim is new.
    bool Claim(int code, int param) {
        Statement s = Prepare("INSERT OR IGNORE INTO task_claims (code, param) VALUES (?1, ?2)");
        if (!s) return false;
        sqlite3_bind_int(s.get(), 1, code);
        sqlite3_bind_int(s.get(), 2, param);
        // An ignored duplicate also finishes without error, so the change count decides: 1 for a
        // new pair, 0 for one already there.
        return Done(s.get()) && sqlite3_changes(db.get()) == 1;
    }

    bool Done(sqlite3_stmt* s) const {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            spdlog::error("host: statement failed: {}", sqlite3_errmsg(db.get()));
            return false;
        }
        return true;
    }
};

HostStore::HostStore(const std::filesystem::path& dataDir) : impl_(std::make_unique<Impl>(dataDir)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
HostStore::~HostStore() = default;

bool HostStore::IsPersistent() const { return impl_->persistent; }

std::int64_t HostStore::Coins() const {
    Statement s = impl_->Prepare("SELECT coins FROM wallet WHERE id = 1");
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return 0;
    return sqlite3_column_int64(s.get(), 0);
}

// Reads the balance back instead of computing it, so the result reflects the clamp at 0, and an
// update that failed returns the unchanged count.
std::int64_t HostStore::AddCoins(std::int64_t delta) {
    impl_->AddCoins(delta);
    return Coins();
}

// No row for the day and tier means nothing was withdrawn yet, hence 0. The day is compared as
// text, so callers must format it the same way when writing and reading.
int HostStore::Withdrawn(const std::string& day, int fen) const {
    Statement s = impl_->Prepare("SELECT used FROM tier_use WHERE day = ?1 AND fen = ?2");
    if (!s) return 0;
    sqlite3_bind_text(s.get(), 1, day.data(), static_cast<int>(day.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s.get(), 2, fen);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return 0;
    return sqlite3_column_int(s.get(), 0);
}

bool HostStore::Withdraw(const std::string& day, int fen, const std::string& time, const std::string& method) {
    // Widened before multiplying so that a large fen cannot overflow int; 30 fen cost 3000 coins.
    const std::int64_t cost = static_cast<std::int64_t>(fen) * kCoinsPerFen;
    // The balance is checked inside the transaction, so the check and the deduction see the same
    // wallet. The statements are finalized when the inner block ends, before the commit.
    return impl_->InTransaction([&] {
        bool ok = Coins() >= cost;
        if (ok) {
            Statement take = impl_->Prepare("UPDATE wallet SET coins = coins - ?1 WHERE id = 1");
            Statement count = impl_->Prepare(
                "INSERT INTO tier_use (day, fen, used) VALUES (?1, ?2, 1) "
                "ON CONFLICT (day, fen) DO UPDATE SET used = used + 1");
            Statement record = impl_->Prepare(
                "INSERT INTO withdrawals (time, day, fen, state, method) VALUES (?1, ?2, ?3, ?4, ?5)");
            // All three are prepared before the first one runs, so a statement that does not
            // compile stops the payout before anything is written.
            ok = take && count && record;
            if (ok) {
                sqlite3_bind_int64(take.get(), 1, cost);
                sqlite3_bind_text(count.get(), 1, day.data(), static_cast<int>(day.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(count.get(), 2, fen);
                sqlite3_bind_text(record.get(), 1, time.data(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(record.get(), 2, day.data(), static_cast<int>(day.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(record.get(), 3, fen);
                static constexpr std::string_view kPaid = "已经支付";
                // SQLITE_STATIC makes no copy, which is fine for a constant with static storage;
                // the strings from the caller are bound with SQLITE_TRANSIENT, which does copy.
                sqlite3_bind_text(record.get(), 4, kPaid.data(), static_cast<int>(kPaid.size()), SQLITE_STATIC);
                sqlite3_bind_text(record.get(), 5, method.data(), static_cast<int>(method.size()), SQLITE_TRANSIENT);
                ok = impl_->Done(take.get()) && impl_->Done(count.get()) && impl_->Done(record.get());
            }
        }
        return ok;
    });
}

bool HostStore::AnyWithdrawal(const std::string& day) const {
    Statement s = impl_->Prepare("SELECT 1 FROM tier_use WHERE day = ?1 AND used > 0 LIMIT 1");
    if (!s) return false;
    sqlite3_bind_text(s.get(), 1, day.data(), static_cast<int>(day.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

std::vector<WithdrawalRecord> HostStore::Withdrawals() const {
    std::vector<WithdrawalRecord> out;
    Statement s = impl_->Prepare("SELECT id, method, time, fen, state FROM withdrawals ORDER BY id");
    if (!s) return out;
    // A NULL column gives a null pointer, from which a std::string must not be built.
    auto text = [&](int column) {
        const auto* t = sqlite3_column_text(s.get(), column);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        out.push_back(WithdrawalRecord{sqlite3_column_int(s.get(), 0), text(1), text(2), sqlite3_column_int(s.get(), 3),
                                       text(4)});
    }
    return out;
}

void HostStore::AddReward(const RewardRecord& record) { impl_->AddReward(record); }

std::optional<std::int64_t> HostStore::Pay(const RewardRecord& record) {
    // The coins and the record stand or fall together. The new count is read only after the
    // commit, so a refused payment returns nothing rather than a stale balance.
    const bool paid = impl_->InTransaction([&] { return impl_->AddCoins(record.total) && impl_->AddReward(record); });
    if (!paid) {
        spdlog::error("host: a payment of {} coins was refused by the store; nothing paid", record.total);
        return std::nullopt;
    }
    return Coins();
}

bool HostStore::PayTask(int code, int param, const RewardRecord& record) {
    bool claimedBefore = false;
    const bool paid = impl_->InTransaction([&] {
        // The claim goes first, so a task that was paid before ends here, ahead of the wallet. If
        // a later step fails, the rollback removes the claim too and the task can be tried again.
        if (!impl_->Claim(code, param)) {
            claimedBefore = true;
            return false;
        }
        return impl_->AddCoins(record.total) && impl_->AddReward(record);
    });
    if (!paid && !claimedBefore) spdlog::error("host: task {},{} was refused by the store; nothing claimed or paid", code, param);
    return paid;
}

std::vector<RewardRecord> HostStore::Rewards() const {
    std::vector<RewardRecord> out;
    Statement s = impl_->Prepare("SELECT reward_type, total, imp, click FROM rewards ORDER BY id");
    if (!s) return out;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        out.push_back(RewardRecord{sqlite3_column_int(s.get(), 0), sqlite3_column_int(s.get(), 1),
                                   sqlite3_column_int(s.get(), 2), sqlite3_column_int(s.get(), 3)});
    }
    return out;
}

bool HostStore::Claimed(int code, int param) const {
    Statement s = impl_->Prepare("SELECT 1 FROM task_claims WHERE code = ?1 AND param = ?2");
    if (!s) return false;
    sqlite3_bind_int(s.get(), 1, code);
    sqlite3_bind_int(s.get(), 2, param);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

void HostStore::Claim(int code, int param) { impl_->Claim(code, param); }

}  // namespace host
