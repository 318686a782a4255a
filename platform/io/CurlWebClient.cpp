#include "platform/io/CurlWebClient.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace plat {

namespace {
// Addresses can carry personal data in their path or query (an avatar's address): the log
// shows the scheme and host only.
std::string ForLog(std::string_view url) {
    auto scheme = url.find("://");
    std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    auto hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, hostEnd)) + "/…";
}
}  // namespace
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
            spdlog::error("web: curl initialisation failed: {}", curl_easy_strerror(rc));
        }
    });
}

struct Pending {
    WebRequestId id;
    std::string url;
    WebOptions options;
};

struct Finished {
    WebRequestId id;
    WebResult result;
};

// One transfer on the worker thread.
struct Transfer {
    WebRequestId id = 0;
    std::string url;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool overflow = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
    }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::size_t room = t->maxBytes - t->body.size();
    if (n > room) {
        t->body.append(data, room);
        t->overflow = true;
        return 0;  // anything but n aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

WebResult ResultOf(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    WebResult r;
    r.status = static_cast<int>(status);
    if (t.overflow) {
        r.error = "response body exceeds " + std::to_string(t.maxBytes) + " bytes";
        r.body = std::move(t.body);
    } else if (code != CURLE_OK) {
        r.error = t.error[0] != '\0' ? t.error : curl_easy_strerror(code);
    } else if (status >= 400) {
        r.error = "HTTP status " + std::to_string(status);
        r.body = std::move(t.body);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    if (!r.ok) {
        spdlog::info("web: GET {} failed: {}", ForLog(t.url), r.error);
    }
    return r;
}

}  // namespace

struct CurlWebClient::Impl {
    // Caller's thread only.
    WebRequestId nextId = 1;
    std::unordered_map<WebRequestId, WebDone> callbacks;

    // Shared with the worker, under mutex.
    std::mutex mutex;
    std::vector<Pending> incoming;
    std::vector<WebRequestId> cancelled;
    std::deque<Finished> finished;
    bool stopping = false;

    CURLM* multi = nullptr;
    std::thread worker;

    Impl() {
        InitCurlOnce();
        multi = curl_multi_init();
        if (!multi) {
            spdlog::error("web: cannot create a curl multi handle; every request will fail");
            return;
        }
        worker = std::thread([this] { Run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (worker.joinable()) {
            curl_multi_wakeup(multi);
            worker.join();
        }
        if (multi) {
            curl_multi_cleanup(multi);
        }
    }

    void Finish(WebRequestId id, WebResult result) {
        std::lock_guard lock(mutex);
        finished.push_back(Finished{id, std::move(result)});
    }

    // Worker thread from here on.
    void Run() {
        std::map<WebRequestId, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<Pending> starting;
            std::vector<WebRequestId> dropping;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                starting.swap(incoming);
                dropping.swap(cancelled);
            }
            for (auto& p : starting) {
                if (auto t = Start(p)) {
                    active.emplace(p.id, std::move(t));
                }
            }
            for (const WebRequestId id : dropping) {
                if (const auto it = active.find(id); it != active.end()) {
                    curl_multi_remove_handle(multi, it->second->easy);
                    active.erase(it);
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) {
                    continue;
                }
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                const CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, msg->easy_handle);
                if (const auto it = active.find(raw->id); it != active.end()) {
                    Finish(raw->id, ResultOf(*it->second, code));
                    active.erase(it);
                }
            }
            const CURLMcode rc = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            if (rc != CURLM_OK) {
                spdlog::error("web: curl poll failed: {}", curl_multi_strerror(rc));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        for (auto& [id, t] : active) {
            curl_multi_remove_handle(multi, t->easy);
        }
    }

    std::unique_ptr<Transfer> Start(const Pending& p) {
        auto t = std::make_unique<Transfer>();
        t->id = p.id;
        t->url = p.url;
        t->maxBytes = p.options.maxBytes;
        t->easy = curl_easy_init();
        if (!t->easy) {
            Finish(p.id, WebResult::Failure("cannot create a transfer"));
            return nullptr;
        }
        const long timeoutMs = std::max<long>(1, static_cast<long>(p.options.timeout.count()));
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Decoded size counts against the cap, so a compressed answer cannot blow past it.
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "GlintPop/0.1");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (const CURLMcode rc = curl_multi_add_handle(multi, e); rc != CURLM_OK) {
            Finish(p.id, WebResult::Failure(curl_multi_strerror(rc)));
            return nullptr;
        }
        return t;
    }
};

CurlWebClient::CurlWebClient() : impl_(std::make_unique<Impl>()) {}

CurlWebClient::~CurlWebClient() = default;

WebRequestId CurlWebClient::Get(std::string_view url, const WebOptions& options, WebDone done) {
    const WebRequestId id = impl_->nextId++;
    impl_->callbacks.emplace(id, std::move(done));
    if (!IsWebUrl(url)) {
        spdlog::warn("web: refusing to fetch '{}': only http and https are allowed", ForLog(url));
        impl_->Finish(id, WebResult::Failure("only http and https addresses are fetched"));
        return id;
    }
    if (!impl_->multi) {
        impl_->Finish(id, WebResult::Failure("web client unavailable"));
        return id;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(Pending{id, std::string(url), options});
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

std::size_t CurlWebClient::Poll() {
    std::deque<Finished> ready;
    {
        std::lock_guard lock(impl_->mutex);
        ready.swap(impl_->finished);
    }
    std::size_t ran = 0;
    for (auto& f : ready) {
        const auto it = impl_->callbacks.find(f.id);
        if (it == impl_->callbacks.end()) {
            continue;  // cancelled
        }
        WebDone done = std::move(it->second);
        impl_->callbacks.erase(it);
        if (done) {
            done(std::move(f.result));
        }
        ++ran;
    }
    return ran;
}

bool CurlWebClient::HasWaiting() const { return !impl_->callbacks.empty(); }

bool CurlWebClient::Cancel(WebRequestId id) {
    if (impl_->callbacks.erase(id) == 0) {
        return false;
    }
    if (impl_->multi) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->cancelled.push_back(id);
        }
        curl_multi_wakeup(impl_->multi);
    }
    return true;
}

}  // namespace plat
