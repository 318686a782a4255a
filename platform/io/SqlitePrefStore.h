// PrefStore kept in the SQLite file <data dir>/prefs.sqlite3.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL and every Set/Delete is one
// auto-committed statement, so once a call returns its change is in the WAL and survives the
// process being killed (not a power cut: that may lose the last commits, never corrupt).
// Statements are prepared once and reused; keys and values are bound as parameters. Writes
// inside a PrefBatch share one transaction, committed when the outermost batch ends.
//
// Opening: a file that is not a database, or fails its integrity check, is renamed to
// prefs.sqlite3.corrupt-<local time> (with its -wal/-shm files) and a fresh store is made.
// A prefs table with other columns than key, type, value counts as damaged too.
// If the folder cannot hold a database at all, the store runs in memory and says so in the
// log and in IsPersistent(): the game keeps running, nothing is saved. A file that can be
// read but not written (read-only folder or file) is copied into that memory store, so the
// stored progress still shows (IsReadOnlyCopy()).
//
// One thread at a time (the game's main thread); one store object per file per process.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/PrefStore.h"

namespace plat {

class SqlitePrefStore final : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    explicit SqlitePrefStore(const std::filesystem::path& dataDir);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetText(std::string_view key, std::string_view def) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetText(std::string_view key, std::string_view value) override;

    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    std::optional<PrefType> TypeOf(std::string_view key) const override;

    bool IsPersistent() const;
    bool CanSave() const override;
    // The file could only be read: its values were loaded into the memory store.
    bool IsReadOnlyCopy() const;
    const std::filesystem::path& FilePath() const;

protected:
    void BeginBatch() override;
    void EndBatch() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
