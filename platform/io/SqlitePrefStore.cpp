/*
 * Keeps typed preferences in one SQLite table and answers a read with the caller's default when
 * the row is missing or holds another type. Construction tries the file first, then a fresh file
 * once a damaged one has been renamed, and last a memory database, which may be filled from a file
 * that only allows reading. Getters share one lookup path and setters one write path, both running
 * statements prepared once when the database opens. Those cached statements are shared state, so
 * every use has to reset them before the next. Batches nest through a depth counter, so each begin
 * needs its matching end.
 */
#include "platform/io/SqlitePrefStore.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace plat {
namespace {

// Stored in the type column; the value column has no declared type, so SQLite keeps each
// value's own storage class.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeText = 2 };

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The v2 close tolerates statements that are not yet finalized and frees the connection after the
// last of them, so the order of destruction cannot make the close fail.
struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Resets a cached statement when a call is done with it, whatever path it leaves by.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    // A select that stopped on a row holds its read transaction open until the reset. Resetting
    // alone keeps the bound values, so they are cleared separately and cannot leak into the next
    // use.
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

enum class OpenResult { Ok, Corrupt, Failed };

// Extended result codes keep the primary code in their low 8 bits: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xFF is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Local time to the second, as eight digits, a dash and six digits. That holds no character that
// is special in a file name, and its 15 characters fit the buffer with the terminator.
std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Every cached statement takes the key as parameter 1. The length is passed because a string_view
// need not end in a NUL, and SQLITE_TRANSIENT makes SQLite copy the bytes, so the view only has to
// outlive this call.
int BindKey(sqlite3_stmt* s, std::string_view key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct SqlitePrefStore::Impl {
    std::filesystem::path file;
    // True only when the file itself opened for reading and writing; in the memory fallback it
    // stays false, even if stored values were copied in.
    bool persistent = false;
    bool readOnlyCopy = false;
    // Declared ahead of the statements so that it is destroyed after them.
    Database db;
    Statement upsert;
    Statement select;
    Statement erase;

    explicit Impl(const std::filesystem::path& dataDir) : file(dataDir / kFileName) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        // Not fatal here: if the folder is unusable, the open below fails and the memory fallback
        // takes over.
        if (ec) {
            spdlog::error("prefs: cannot create folder {}: {}", dataDir.string(), ec.message());
        }
        OpenResult result = Open(file.string(), true);
        // Tried again once, and only after the rename worked; otherwise the second open would meet
        // the same damaged file.
        if (result == OpenResult::Corrupt && MoveAside()) {
            result = Open(file.string(), true);
        }
        if (result == OpenResult::Ok) {
            persistent = true;
            return;
        }
        spdlog::error("prefs: cannot use {}; preferences are kept in memory and will not be saved",
                      file.string());
        // An in-memory database cannot use WAL mode, so it has to be opened with the file checks
        // switched off.
        if (Open(":memory:", false) != OpenResult::Ok) {
            // Without even an in-memory database every read gives its default and writes are
            // dropped; the calls below check for the missing statements.
            spdlog::critical("prefs: no database at all; preferences are not kept");
            return;
        }
        // A file that can be read but not written (a read-only folder or file): its values
        // are copied into the memory store, so the stored progress still shows.
        if (result == OpenResult::Failed && std::filesystem::exists(file, ec)) LoadReadOnlyCopy();
    }

    void LoadReadOnlyCopy() {
        std::string uri = "file:" + file.string();
        // Plain read-only comes first because it respects locks and the WAL. With immutable=1
        // SQLite takes no locks and ignores the -wal file, which works where the -shm index cannot
        // be created, but changes still waiting in the WAL are not seen.
        for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
            sqlite3* raw = nullptr;
            int rc = sqlite3_open_v2((uri + mode).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            // Owned before the result is checked, because a failed open usually still hands back a
            // handle that must be closed.
            Database disk(raw);
            if (rc != SQLITE_OK) {
                continue;
            }
            sqlite3_stmt* rawRead = nullptr;
            // Opening does not yet read the file's content; preparing needs the schema, so a file
            // unreadable in this mode shows up here and the next mode is tried.
            rc = sqlite3_prepare_v2(disk.get(), "SELECT key, type, value FROM prefs", -1, &rawRead, nullptr);
            Statement read(rawRead);
            if (rc != SQLITE_OK) {
                continue;
            }
            int copied = 0;
            while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
                // The row is read on the disk connection and written through the memory store's
                // own upsert. Binding the column values directly keeps their storage classes.
                StatementUse use(upsert.get());
                sqlite3_bind_value(use.get(), 1, sqlite3_column_value(read.get(), 0));
                sqlite3_bind_value(use.get(), 2, sqlite3_column_value(read.get(), 1));
                sqlite3_bind_value(use.get(), 3, sqlite3_column_value(read.get(), 2));
                if (sqlite3_step(use.get()) == SQLITE_DONE) ++copied;
            }
            // Rows copied before an error stay in the memory store. The next mode may meet the
            // same keys again, and the upsert overwrites them instead of colliding.
            if (rc != SQLITE_DONE) {
                spdlog::error("prefs: reading {} read-only failed: {} ({})", file.string(), sqlite3_errmsg(disk.get()), rc);
                continue;
            }
            readOnlyCopy = true;
            spdlog::warn("prefs: {} is read-only; its {} values are shown, changes will not be saved", file.string(),
                         copied);
            return;
        }
    }

    // Common exit for a failed open. The message is read first because it belongs to the
    // connection; then everything is released, so the file is closed before MoveAside renames it
    // and a new Open starts empty. The code passed in decides the answer: SQLITE_CORRUPT gives
    // Corrupt, SQLITE_ERROR gives Failed.
    OpenResult Fail(const char* step, int rc) {
        spdlog::error("prefs: {} failed for {}: {} ({})", step, file.string(),
                      db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc), rc);
        upsert.reset();
        select.reset();
        erase.reset();
        db.reset();
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }

    // How many BeginBatch calls still wait for their EndBatch; only the steps from 0 to 1 and from
    // 1 to 0 touch the transaction.
    int batchDepth = 0;

    int Exec(const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); }

    // The first column of the first row of a pragma, or the error code.
    int PragmaText(const char* sql, std::string& out) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
        Statement s(raw);
        if (rc != SQLITE_OK) {
            return rc;
        }
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) {
            // Ending without a row means there is no text to return, so it is turned into an
            // error.
            return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
        }
        const auto* text = sqlite3_column_text(s.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }

    // The prefs table's column names in order, joined by commas.
    int TableColumns(std::string& out) {
        sqlite3_stmt* raw = nullptr;
        // Sorting by cid gives the declared order, which the comparison with the expected column
        // list relies on.
        int rc = sqlite3_prepare_v2(db.get(), "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &raw, nullptr);
        Statement s(raw);
        if (rc != SQLITE_OK) return rc;
        out.clear();
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const auto* name = sqlite3_column_text(s.get(), 0);
            if (!out.empty()) out += ',';
            out += name ? reinterpret_cast<const char*>(name) : "";
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // The persistent flag tells SQLite that the statement will be kept for long. On failure the
    // returned Statement is empty and rc holds the reason.
    Statement Prepare(const char* sql, int& rc) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        return Statement(raw);
    }

    // Leaves through Fail at the first error, so the connection and the three statements are
    // either all set or all null. The write, lookup and delete paths depend on this when they test
    // only their own statement.
    OpenResult Open(const std::string& name, bool onDisk) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Taken over even after a failed open, so that Fail can read the message and close the
        // handle.
        db.reset(raw);
        if (rc != SQLITE_OK) {
            return Fail("open", rc);
        }
        sqlite3_extended_result_codes(db.get(), 1);
        // Waits up to 2000 ms for another connection's lock before a call gives up with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db.get(), 2000);
        if (onDisk) {
            std::string mode;
            // Reading the journal mode is the first access to the file: a file that is not a
            // database fails here.
            if ((rc = PragmaText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
                return Fail("journal_mode", rc);
            }
            if (mode != "wal") {
                spdlog::error("prefs: {} refused WAL mode (got '{}')", file.string(), mode);
                return Fail("journal_mode", SQLITE_ERROR);
            }
            if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
                return Fail("synchronous", rc);
            }
        }
        // Does nothing when a prefs table exists, whatever its columns, which is why the shape is
        // checked separately below.
        if ((rc = Exec("CREATE TABLE IF NOT EXISTS prefs ("
                       "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")) !=
            SQLITE_OK) {
            return Fail("create table", rc);
        }
        if (onDisk) {
            // A file that opens but cannot take a write (read-only folder, file or index) is
            // found now, not at the first lost write.
            if (sqlite3_db_readonly(db.get(), "main") == 1) {
                return Fail("open for writing", SQLITE_READONLY);
            }
            if ((rc = Exec("BEGIN IMMEDIATE")) != SQLITE_OK) {
                return Fail("open for writing", rc);
            }
            // Nothing was written; this gives back the write lock that the probe took.
            Exec("ROLLBACK");
        }
        // A table of another shape (an older or foreign file) cannot hold these values:
        // treated like a damaged file.
        if (std::string columns; (rc = TableColumns(columns)) != SQLITE_OK || columns != "key,type,value") {
            if (rc == SQLITE_OK) spdlog::error("prefs: {} has a prefs table with columns ({})", file.string(), columns);
            // With the wrong columns the query itself succeeds and rc is SQLITE_OK, so
            // SQLITE_CORRUPT is passed instead to have the file moved aside.
            return Fail("table shape", rc == SQLITE_OK ? SQLITE_CORRUPT : rc);
        }
        if (onDisk) {
            std::string check;
            if ((rc = PragmaText("PRAGMA quick_check", check)) != SQLITE_OK) {
                return Fail("quick_check", rc);
            }
            if (check != "ok") {
                spdlog::error("prefs: integrity check of {} failed: {}", file.string(), check);
                return Fail("quick_check", SQLITE_CORRUPT);
            }
        }
        // The type is replaced together with the value, so setting text on a key that held an int
        // turns it into a text preference.
        upsert = Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         rc);
        if (rc != SQLITE_OK) {
            return Fail("prepare", rc);
        }
        // The row readers rely on this order: column 0 is the type, column 1 the value.
        select = Prepare("SELECT type, value FROM prefs WHERE key = ?1", rc);
        if (rc != SQLITE_OK) {
            return Fail("prepare", rc);
        }
        erase = Prepare("DELETE FROM prefs WHERE key = ?1", rc);
        if (rc != SQLITE_OK) {
            return Fail("prepare", rc);
        }
        return OpenResult::Ok;
    }

    // Needs the database closed, which Fail has done by the time Open returns Corrupt.
    bool MoveAside() {
        const std::string stamp = LocalStamp();
        std::string suffix = ".corrupt-" + stamp;
        std::error_code ec;
        // Two moves within one second would share a name, so a taken name gets -1, then -2 and so
        // on. A failing exists check returns false and ends the loop.
        for (int n = 1; std::filesystem::exists(file.string() + suffix, ec); ++n) {
            suffix = ".corrupt-" + stamp + "-" + std::to_string(n);
        }
        const std::filesystem::path target = file.string() + suffix;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            spdlog::error("prefs: cannot move unreadable {} aside: {}", file.string(), ec.message());
            return false;
        }
        spdlog::warn("prefs: {} is not a usable database; moved it to {} and starting empty",
                     file.string(), target.string());
        // A journal left next to the old file must not be replayed into the new one.
        for (const char* side : {"-wal", "-shm"}) {
            // The suffix goes after the side file's own name, as in
            // prefs.sqlite3-wal.corrupt-<stamp>.
            const std::filesystem::path from = file.string() + side;
            if (std::filesystem::exists(from, ec)) {
                std::filesystem::rename(from, from.string() + suffix, ec);
                if (ec) {
                    std::filesystem::remove(from, ec);
                }
            }
        }
        return true;
    }

    // Each step runs only if the one before returned SQLITE_OK, so the first failure reaches the
    // single check at the end. Success is SQLITE_DONE, as the upsert yields no rows. bindValue
    // must fill parameter 3 and return SQLite's code; a failure is logged, not reported to the
    // caller.
    void Write(std::string_view key, int type, const auto& bindValue) {
        if (!upsert) {
            return;
        }
        StatementUse use(upsert.get());
        int rc = BindKey(use.get(), key);
        if (rc == SQLITE_OK) {
            rc = sqlite3_bind_int(use.get(), 2, type);
        }
        if (rc == SQLITE_OK) {
            rc = bindValue(use.get());
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(use.get());
        }
        if (rc != SQLITE_DONE) {
            spdlog::error("prefs: writing '{}' failed: {} ({})", key, sqlite3_errmsg(db.get()), rc);
        }
    }

    // Runs the select for key and hands the row to read; returns false when there is no row.
    template <typename Read>
    bool Lookup(std::string_view key, Read&& read) const {
        if (!select) {
            return false;
        }
        StatementUse use(select.get());
        if (BindKey(use.get(), key) != SQLITE_OK) {
            return false;
        }
        const int rc = sqlite3_step(use.get());
        if (rc == SQLITE_ROW) {
            // Text pointers from the row are valid only until the statement is reset on return, so
            // read must copy what it keeps.
            read(use.get());
            return true;
        }
        if (rc != SQLITE_DONE) {
            spdlog::error("prefs: reading '{}' failed: {} ({})", key, sqlite3_errmsg(db.get()), rc);
        }
        return false;
    }
};

namespace {

const char* StoredTypeName(int type) {
    switch (type) {
        case kTypeInt:
            return "int";
        case kTypeFloat:
            return "float";
        case kTypeText:
            return "text";
        default:
            return "unknown";
    }
}

void LogMismatch(std::string_view key, int stored, const char* wanted) {
    spdlog::debug("pref '{}' holds {} but {} was read; using the default", key, StoredTypeName(stored),
                  wanted);
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(const std::filesystem::path& dataDir)
    : impl_(std::make_unique<Impl>(dataDir)) {}

SqlitePrefStore::~SqlitePrefStore() = default;

// Both the type tag and the actual storage class must fit; otherwise the default stands and
// nothing is converted.
int SqlitePrefStore::GetInt(std::string_view key, int def) const {
    int result = def;
    impl_->Lookup(key, [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_int(s, 0);
        if (type != kTypeInt || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            LogMismatch(key, type, "int");
            return;
        }
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // SQLite integers have 64 bits. With a 32-bit int, 2147483647 is returned but 2147483648
        // gives the default instead of wrapping.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            spdlog::warn("pref '{}' holds {} which does not fit an int; using the default", key, v);
            return;
        }
        result = static_cast<int>(v);
    });
    return result;
}

// An integer in the value column is accepted under the float tag, so a stored 3 reads as 3.0. A
// key written by SetInt carries the int tag and gives the default.
float SqlitePrefStore::GetFloat(std::string_view key, float def) const {
    float result = def;
    impl_->Lookup(key, [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_int(s, 0);
        const int storage = sqlite3_column_type(s, 1);
        if (type != kTypeFloat || (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER)) {
            LogMismatch(key, type, "float");
            return;
        }
        result = static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

std::string SqlitePrefStore::GetText(std::string_view key, std::string_view def) const {
    std::string result(def);
    impl_->Lookup(key, [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_int(s, 0);
        if (type != kTypeText || sqlite3_column_type(s, 1) != SQLITE_TEXT) {
            LogMismatch(key, type, "text");
            return;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The byte count is used instead of searching for a NUL, so text with embedded NULs comes
        // back whole.
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return result;
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, kTypeInt, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a bound NaN as NULL, which GetFloat would not accept; returning here leaves
    // the earlier value in place.
    if (std::isnan(value)) {
        spdlog::warn("pref '{}': refusing to store NaN", key);
        return;
    }
    // Every float is exactly representable as a double, so the value read back equals the one
    // stored.
    impl_->Write(key, kTypeFloat, [value](sqlite3_stmt* s) {
        return sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

void SqlitePrefStore::SetText(std::string_view key, std::string_view value) {
    impl_->Write(key, kTypeText, [value](sqlite3_stmt* s) {
        return sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// True for a row of any type, so a getter of another type can still return its default for this
// key.
bool SqlitePrefStore::Has(std::string_view key) const {
    return impl_->Lookup(key, [](sqlite3_stmt*) {});
}

// Deleting a key that is not there also ends in SQLITE_DONE and logs nothing.
void SqlitePrefStore::Delete(std::string_view key) {
    if (!impl_->erase) {
        return;
    }
    StatementUse use(impl_->erase.get());
    int rc = BindKey(use.get(), key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(use.get());
    }
    if (rc != SQLITE_DONE) {
        spdlog::error("prefs: deleting '{}' failed: {} ({})", key, sqlite3_errmsg(impl_->db.get()), rc);
    }
}

// Judges by the type tag alone, without looking at the value's storage class. A missing key and an
// unknown tag both give an empty result.
std::optional<PrefType> SqlitePrefStore::TypeOf(std::string_view key) const {
    std::optional<PrefType> result;
    impl_->Lookup(key, [&](sqlite3_stmt* s) {
        switch (sqlite3_column_int(s, 0)) {
            case kTypeInt:
                result = PrefType::Int;
                break;
            case kTypeFloat:
                result = PrefType::Float;
                break;
            case kTypeText:
                result = PrefType::Text;
                break;
            default:
                spdlog::warn("pref '{}' has an unknown stored type", key);
                break;
        }
    });
    return result;
}

// The depth rises even without a database or when BEGIN fails, so the matching EndBatch calls
// still balance. Nested, 0 to 1 begins the transaction and 1 to 2 does nothing.
void SqlitePrefStore::BeginBatch() {
    if (impl_->batchDepth++ > 0 || !impl_->db) {
        return;
    }
    if (const int rc = impl_->Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        spdlog::error("prefs: beginning a batch failed: {} ({})", sqlite3_errmsg(impl_->db.get()), rc);
    }
}

void SqlitePrefStore::EndBatch() {
    // An end without a begin returns before the decrement, so the depth cannot go negative. From
    // depth 2 the first end only lowers it to 1; the second goes on to commit.
    if (impl_->batchDepth == 0 || --impl_->batchDepth > 0 || !impl_->db) {
        return;
    }
    if (sqlite3_get_autocommit(impl_->db.get())) {
        return;  // the BEGIN failed: every write was committed on its own
    }
    if (const int rc = impl_->Exec("COMMIT"); rc != SQLITE_OK) {
        spdlog::error("prefs: committing a batch failed: {} ({})", sqlite3_errmsg(impl_->db.get()), rc);
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        // Rolling back drops all of the batch's writes.
        impl_->Exec("ROLLBACK");
    }
}

bool SqlitePrefStore::IsPersistent() const { return impl_->persistent; }

bool SqlitePrefStore::CanSave() const { return impl_->persistent; }

bool SqlitePrefStore::IsReadOnlyCopy() const { return impl_->readOnlyCopy; }

// Names the file in the data folder even when the store runs in memory; the reference lives as
// long as the store.
const std::filesystem::path& SqlitePrefStore::FilePath() const { return impl_->file; }

}  // namespace plat
