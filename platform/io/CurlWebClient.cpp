/*
 * Fetches addresses on one worker thread that drives a curl multi handle, while callbacks stay on
 * the caller's thread. Get files the callback under a new id and queues the request; the worker
 * begins it, runs it and queues the result, which Poll hands to the callback. Cancel removes the
 * callback at once and lets the worker drop the transfer later. The mutex covers only the queues
 * and the stop flag, so ids and callbacks must be touched from the caller's thread alone.
 */
#include "platform/io/CurlWebClient.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <dlfcn.h>
#include <spdlog/spdlog.h>

namespace plat {

namespace {
// Addresses can carry personal data in their path or query (an avatar's address): the log
// shows the scheme and host only.
std::string ForLog(std::string_view url) {
    auto scheme = url.find("://");
    // Skips the scheme's own slashes, which would otherwise be taken for the start of the path.
    std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    auto hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, hostEnd)) + "/…";
}
}  // namespace
namespace {

// libcurl and its TLS stack (some twenty-five libraries, about 7 MB resident once started)
// are loaded on the first request, not with the program: most sessions fetch nothing.
#define GP_CURL_FUNCTIONS(X)                                                                                  \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo)      \
    X(curl_easy_strerror) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle)                 \
    X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read) X(curl_multi_poll)             \
    X(curl_multi_wakeup) X(curl_multi_strerror)

// Each pointer takes its type from the curl header. The same list is expanded again in Curl() to
// fill the pointers, so a function added to the list is both declared and looked up.
struct CurlApi {
#define GP_CURL_POINTER(name) decltype(&::name) name = nullptr;
    GP_CURL_FUNCTIONS(GP_CURL_POINTER)
#undef GP_CURL_POINTER
};

constexpr const char* kCurlLibrary = "libcurl.so.4";

// The loaded and initialised library, or null (logged once) when it cannot be used.
const CurlApi* Curl() {
    // The static runs the loading once, even with several threads asking. A failure is remembered
    // too and is not tried again while the process runs.
    static const CurlApi* api = [] () -> const CurlApi* {
        void* handle = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            spdlog::error("web: {} cannot be loaded ({}); every request will fail", kCurlLibrary, dlerror());
            return nullptr;
        }
        static CurlApi loaded;
        // A flag rather than an early return, so every absent function gets its log line.
        bool complete = true;
#define GP_CURL_RESOLVE(name)                                                                     \
    loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                      \
    if (!loaded.name) {                                                                           \
        spdlog::error("web: {} has no {}; every request will fail", kCurlLibrary, #name);         \
        complete = false;                                                                         \
    }
        GP_CURL_FUNCTIONS(GP_CURL_RESOLVE)
#undef GP_CURL_RESOLVE
        if (!complete) return nullptr;
        if (const CURLcode rc = loaded.curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
            spdlog::error("web: curl initialisation failed: {}", loaded.curl_easy_strerror(rc));
            return nullptr;
        }
        return &loaded;  // never unloaded: its threads and handlers may outlive any client
    }();
    return api;
}

// A request on its way from Get to the worker. It owns its address because the caller's view need
// not outlive the call.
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
    const CurlApi* curl = nullptr;
    WebRequestId id = 0;
    std::string url;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool overflow = false;
    // Curl writes its message here while the transfer runs, so the buffer has to live as long as
    // the handle.
    char error[CURL_ERROR_SIZE] = {};

    // The handle must already be out of the multi handle; Run removes it before letting go of a
    // transfer.
    ~Transfer() {
        if (easy) {
            curl->curl_easy_cleanup(easy);
        }
    }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Cannot wrap, as the body never grows past maxBytes. With a cap of 10, 8 bytes held and 5
    // arriving, room is 2: two bytes are kept and the transfer is aborted.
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
    t.curl->curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    WebResult r;
    r.status = static_cast<int>(status);
    // Tested before the curl code, because the abort in WriteBody also arrives as a curl error and
    // would hide the real reason.
    if (t.overflow) {
        r.error = "response body exceeds " + std::to_string(t.maxBytes) + " bytes";
        r.body = std::move(t.body);
    } else if (code != CURLE_OK) {
        // Prefers the detailed message for this transfer; the general text for the code serves
        // when curl left none.
        r.error = t.error[0] != '\0' ? t.error : t.curl->curl_easy_strerror(code);
    } else if (status >= 400) {
        // Curl counts an answer such as 404 as a completed transfer, so the status is judged here.
        // The body is kept for the caller.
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
    // An entry means the request is still owed an answer. Poll and Cancel both erase it, so a
    // callback runs at most once.
    std::unordered_map<WebRequestId, WebDone> callbacks;

    // Shared with the worker, under mutex.
    std::mutex mutex;
    std::vector<Pending> incoming;
    std::vector<WebRequestId> cancelled;
    std::deque<Finished> finished;
    bool stopping = false;

    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    std::thread worker;
    bool started = false;

    // The library, the multi handle and the worker come with the first request.
    bool Start() {
        // Later calls repeat the outcome of the first one; a failed start is not retried.
        if (std::exchange(started, true)) return multi != nullptr;
        curl = Curl();
        if (!curl) return false;
        multi = curl->curl_multi_init();
        if (!multi) {
            spdlog::error("web: cannot create a curl multi handle; every request will fail");
            return false;
        }
        // Started last, because Run reads curl and multi without the lock.
        worker = std::thread([this] { Run(); });
        return true;
    }

    // Sets the flag, wakes the worker and joins it before the multi handle is freed, since the
    // worker uses that handle until it ends. Requests still unanswered never get their callback.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (worker.joinable()) {
            curl->curl_multi_wakeup(multi);
            worker.join();
        }
        if (multi) {
            curl->curl_multi_cleanup(multi);
        }
    }

    // Called by the worker and, for requests refused at once, by Get. Those refusals take the same
    // queue, so a callback never runs inside Get.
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
                // Both lists are taken under one lock, then handled without it, so Get and Cancel
                // do not wait for curl.
                starting.swap(incoming);
                dropping.swap(cancelled);
            }
            for (auto& p : starting) {
                if (auto t = Begin(p)) {
                    active.emplace(p.id, std::move(t));
                }
            }
            // Handled after the starts, so a request queued and cancelled within one round is
            // begun and then dropped. An id not found here has already finished or failed to
            // begin.
            for (const WebRequestId id : dropping) {
                if (const auto it = active.find(id); it != active.end()) {
                    curl->curl_multi_remove_handle(multi, it->second->easy);
                    active.erase(it);
                }
            }
            int running = 0;
            curl->curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl->curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) {
                    continue;
                }
                Transfer* raw = nullptr;
                // Reads back the Transfer pointer that Begin attached to the handle.
                curl->curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                // Copied out first, because the message is no longer valid once its handle is
                // removed.
                const CURLcode code = msg->data.result;
                curl->curl_multi_remove_handle(multi, msg->easy_handle);
                if (const auto it = active.find(raw->id); it != active.end()) {
                    Finish(raw->id, ResultOf(*it->second, code));
                    active.erase(it);
                }
            }
            // Sleeps until there is network activity, a wakeup or a second has passed. A wakeup
            // sent just before the call still ends it, so work queued after the lists were taken
            // is not left waiting.
            const CURLMcode rc = curl->curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            if (rc != CURLM_OK) {
                spdlog::error("web: curl poll failed: {}", curl->curl_multi_strerror(rc));
                // Keeps a poll that fails immediately from turning the loop into a busy spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Transfers cut off by shutdown are detached here; their easy handles are freed as the map
        // goes out of scope.
        for (auto& [id, t] : active) {
            curl->curl_multi_remove_handle(multi, t->easy);
        }
    }

    // When setup fails it files the failed answer itself and returns null, so Run holds only
    // transfers that curl accepted.
    std::unique_ptr<Transfer> Begin(const Pending& p) {
        auto t = std::make_unique<Transfer>();
        t->id = p.id;
        t->url = p.url;
        t->maxBytes = p.options.maxBytes;
        t->curl = curl;
        t->easy = curl->curl_easy_init();
        if (!t->easy) {
            Finish(p.id, WebResult::Failure("cannot create a transfer"));
            return nullptr;
        }
        // Curl reads a timeout of 0 as no limit, so zero and negative values become 1 ms.
        const long timeoutMs = std::max<long>(1, static_cast<long>(p.options.timeout.count()));
        CURL* e = t->easy;
        curl->curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl->curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirect targets never pass through IsWebUrl, so the scheme limit has to be set for them
        // as well.
        curl->curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl->curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Stops curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl->curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl->curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Decoded size counts against the cap, so a compressed answer cannot blow past it.
        curl->curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl->curl_easy_setopt(e, CURLOPT_USERAGENT, "GlintPop/0.1");
        curl->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        // The address stays good when the unique_ptr moves into the active map, because the
        // Transfer itself does not move.
        curl->curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl->curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl->curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (const CURLMcode rc = curl->curl_multi_add_handle(multi, e); rc != CURLM_OK) {
            Finish(p.id, WebResult::Failure(curl->curl_multi_strerror(rc)));
            return nullptr;
        }
        return t;
    }
};

CurlWebClient::CurlWebClient() : impl_(std::make_unique<Impl>()) {}

CurlWebClient::~CurlWebClient() = default;

WebRequestId CurlWebClient::Get(std::string_view url, const WebOptions& options, WebDone done) {
    const WebRequestId id = impl_->nextId++;
    // Filed before the checks, so refused requests are answered through Poll like the others.
    impl_->callbacks.emplace(id, std::move(done));
    if (!IsWebUrl(url)) {
        spdlog::warn("web: refusing to fetch '{}': only http and https are allowed", ForLog(url));
        impl_->Finish(id, WebResult::Failure("only http and https addresses are fetched"));
        return id;
    }
    if (!impl_->Start()) {
        impl_->Finish(id, WebResult::Failure("web client unavailable"));
        return id;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(Pending{id, std::string(url), options});
    }
    // Without this the worker could sleep up to a second before it begins the request.
    impl_->curl->curl_multi_wakeup(impl_->multi);
    return id;
}

std::size_t CurlWebClient::Poll() {
    std::unique_lock lock(impl_->mutex);
    // Most frames nothing has finished: no queue is made then (making one allocates).
    if (impl_->finished.empty()) return 0;
    std::deque<Finished> ready;
    ready.swap(impl_->finished);
    // Released before the callbacks run, because they may call Get or Cancel, which lock the same
    // mutex.
    lock.unlock();
    std::size_t ran = 0;
    for (auto& f : ready) {
        // Looked up only when its turn comes, so a callback can still cancel a later answer of the
        // same batch.
        const auto it = impl_->callbacks.find(f.id);
        if (it == impl_->callbacks.end()) {
            continue;  // cancelled
        }
        // Moved out and erased before it runs, since a callback that calls Get changes the map,
        // and cancelling its own id then answers false.
        WebDone done = std::move(it->second);
        impl_->callbacks.erase(it);
        if (done) {
            done(std::move(f.result));
        }
        ++ran;
    }
    return ran;
}

// Includes requests that have finished but whose answer still waits for Poll.
std::size_t CurlWebClient::InFlight() const { return impl_->callbacks.size(); }

bool CurlWebClient::Cancel(WebRequestId id) {
    // This alone silences the request; a result that still arrives finds no callback in Poll and
    // is dropped. Telling the worker just ends the transfer early.
    if (impl_->callbacks.erase(id) == 0) {
        return false;
    }
    // Without a multi handle there is no worker to tell.
    if (impl_->multi) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->cancelled.push_back(id);
        }
        impl_->curl->curl_multi_wakeup(impl_->multi);
    }
    return true;
}

}  // namespace plat
