// A real HTTP server on 127.0.0.1 (a free port) for the tests of the time services and the
// configuration document. Routes answer a fixed body or run a handler; a held route keeps
// its answer back until Release() (or a bounded wait runs out), so a test can look at the
// game while the server is slow. Requests are counted per path.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace gp::testing {

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Routes are set before Start.
    void Answer(const std::string& path, std::string body, int status = 200) {
        server_.Get(path, [this, path, body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
            Count(path);
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    // Answers `body` once Release() is called, or after `limit` at the latest.
    void Hold(const std::string& path, std::string body, std::chrono::seconds limit = std::chrono::seconds(10)) {
        server_.Get(path, [this, path, body = std::move(body), limit](const httplib::Request&, httplib::Response& res) {
            Count(path);
            std::unique_lock lock(mutex_);
            releasedInTime_ = released_.wait_for(lock, limit, [this] { return open_; });
            res.set_content(body, "application/json");
            ++answered_;
        });
    }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is lost on a server whose loop has not begun; wait for it (bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    void Release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        released_.notify_all();
    }
    void Stop() {
        Release();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return counts_[path];
    }
    // Held answers sent so far, and whether the last one was released by the test.
    int HeldAnswered() const { return answered_.load(); }
    bool ReleasedInTime() {
        std::lock_guard lock(mutex_);
        return releasedInTime_;
    }

private:
    void Count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++counts_[path];
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    bool releasedInTime_ = false;
    std::atomic<int> answered_{0};
    std::map<std::string, int> counts_;
};

// An address on 127.0.0.1 where nothing listens: every request to it fails at once.
inline std::string ClosedAddress() {
    LocalHttpServer server;
    server.Start();
    std::string base = server.Base();
    server.Stop();
    return base;
}

}  // namespace gp::testing
