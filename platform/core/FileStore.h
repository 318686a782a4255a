// The application's data folder and plain text files in it ("StarData.txt", the stores).
//
// Folder: the override if given, else $XDG_DATA_HOME/glintpop, else
// $HOME/.local/share/glintpop (an unset or relative XDG_DATA_HOME is ignored, as the XDG
// rules ask). The folder is created when first written to.
// Names are plain file names inside that folder: empty names, ".", "..", and names with '/'
// or NUL are refused with a log line, so no caller can reach outside the folder.
// Writes are atomic: a reader sees the old file or the new one, never a mix, even if the
// process dies mid-write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class FileStore {
public:
    explicit FileStore(std::optional<std::filesystem::path> overrideDir = std::nullopt);

    // The folder resolution above, without the override.
    static std::filesystem::path DefaultDataDir();
    static bool IsPlainName(std::string_view name);

    const std::filesystem::path& Dir() const { return dir_; }
    // Creates the folder if needed; false (logged) when that fails.
    bool EnsureDir() const;

    std::optional<std::filesystem::path> Path(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // nullopt when the file is missing (debug log) or unreadable (warning).
    std::optional<std::string> ReadText(std::string_view name) const;
    // Temp file in the folder, fsync, rename over the target, fsync the folder. False (logged)
    // on any failure; the old content then stays.
    bool WriteTextAtomic(std::string_view name, std::string_view content) const;

private:
    std::filesystem::path dir_;
};

}  // namespace plat
