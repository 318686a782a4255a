/*
 * Keeps named text files inside one data folder on a POSIX system. Path is the gate for names:
 * Exists, ReadText and WriteTextAtomic all go through it and give up when it returns nullopt.
 * Reading does not create the folder; writing calls EnsureDir first, then fills a temporary file
 * and renames it over the target. The object itself holds nothing but the folder path.
 */
#include "platform/core/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <spdlog/spdlog.h>

namespace plat {
namespace {

constexpr const char* kAppFolder = "glintpop";

std::string ErrnoText() { return std::strerror(errno); }

// Closes a descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool Close() {
        // fd_ is cleared before closing so that the destructor does not close the same number
        // again, which by then could belong to another file. The result matters to writers,
        // because close can report a late write error.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may accept only part of the data, so the loop drops what was taken and goes on with the
// rest; a call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

FileStore::FileStore(std::optional<std::filesystem::path> overrideDir)
    : dir_(overrideDir && !overrideDir->empty() ? *overrideDir : DefaultDataDir()) {}

std::filesystem::path FileStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    spdlog::warn("files: neither XDG_DATA_HOME nor HOME is set; using ./{}", kAppFolder);
    return std::filesystem::path(kAppFolder);
}

bool FileStore::IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool FileStore::EnsureDir() const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        spdlog::error("files: cannot create data folder {}: {}", dir_.string(), ec.message());
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> FileStore::Path(std::string_view name) const {
    if (!IsPlainName(name)) {
        spdlog::warn("files: refusing file name '{}': not a plain name", name);
        return std::nullopt;
    }
    return dir_ / std::string(name);
}

bool FileStore::Exists(std::string_view name) const {
    const auto path = Path(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> FileStore::ReadText(std::string_view name) const {
    const auto path = Path(name);
    if (!path) {
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
        spdlog::debug("files: {} does not exist", path->string());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    // A folder exists too and may even open as a stream, so the type is checked before reading.
    if (!in || !std::filesystem::is_regular_file(*path, ec)) {
        spdlog::warn("files: cannot read {}", path->string());
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        spdlog::warn("files: reading {} failed", path->string());
        return std::nullopt;
    }
    return content;
}

bool FileStore::WriteTextAtomic(std::string_view name, std::string_view content) const {
    const auto path = Path(name);
    if (!path || !EnsureDir()) {
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // Saving StarData.txt in process 1234 first writes .StarData.txt.tmp-1234-0, and the next save
    // ends in -1. Process id and counter keep simultaneous writers apart, and the temporary file
    // sits in the same folder because rename cannot cross file systems.
    std::string tempName(1, '.');
    tempName.append(name).append(".tmp-").append(std::to_string(::getpid()));
    tempName.append(1, '-').append(std::to_string(counter.fetch_add(1)));
    const std::filesystem::path temp = dir_ / tempName;
    // The message is logged before the temporary file is removed, since the removal could
    // overwrite errno.
    auto fail = [&](const char* step) {
        spdlog::error("files: writing {} failed at {}: {}", path->string(), step, ErrnoText());
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    };
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        return fail("open");
    }
    if (!WriteAll(fd.get(), content)) {
        return fail("write");
    }
    // The data must reach the disk before the rename does; otherwise a system crash could leave
    // the target name on an empty or partial file.
    if (::fsync(fd.get()) != 0) {
        return fail("fsync");
    }
    if (!fd.Close()) {
        return fail("close");
    }
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        return fail("rename");
    }
    // The rename itself lives in the folder's entry list.
    Fd dirFd(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // By now the new content is in place, so a failed folder sync only warns and the write still
    // counts as done.
    if (dirFd.get() >= 0 && ::fsync(dirFd.get()) != 0) {
        spdlog::warn("files: fsync of folder {} failed: {}", dir_.string(), ErrnoText());
    }
    return true;
}

}  // namespace plat
