// Tiny HTTP/1.1 servers on 127.0.0.1 for the web client tests, each on a free port.
//
// TestHttpServer answers GET requests from a fixed table of paths (others get 404), one
// connection at a time, closing each after the answer. SilentServer accepts connections
// into its backlog and never answers, so every request to it runs into its timeout.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace plat::testing {

// A listening socket on 127.0.0.1 with a port the system picked.
inline int ListenOnFreePort(int& port) {
    // A failed socket call is not checked at once: the joint test below starts with fd < 0, so
    // bind, listen and getsockname are skipped for it and all four failures end in the same
    // exception.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, and getsockname overwrites addr with the one it
    // chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 64) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

class TestHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    explicit TestHttpServer(std::map<std::string, Answer> routes) : routes_(std::move(routes)) {
        // Listening starts before the thread does, so a client may connect as soon as the
        // constructor returns; it waits in the backlog until Serve accepts it.
        listenFd_ = ListenOnFreePort(port_);
        if (::pipe2(wake_, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        // Started last, because Serve reads the sockets and the routes set up above.
        thread_ = std::thread([this] { Serve(); });
    }
    // The byte in the pipe ends the endless poll in Serve. The descriptors are closed only after
    // the join, since the thread may still be using them; a request being handled is finished
    // first.
    ~TestHttpServer() {
        const char stop = 'x';
        [[maybe_unused]] const auto n = ::write(wake_[1], &stop, 1);
        thread_.join();
        ::close(listenFd_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    // The thread holds this, so the server must stay at one address; deleting the copies rules out
    // moves too.
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int RequestsServed() const { return served_.load(); }

private:
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                continue;
            }
            // Looked at before the listening socket, so a stop wins over connections still
            // waiting.
            if (fds[1].revents != 0) {
                return;
            }
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                Handle(client);
                ::close(client);
            }
        }
    }

    void Handle(int client) {
        std::string request;
        char buf[4096];
        // The headers may arrive in pieces; the empty line marks their end.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd pfd{client, POLLIN, 0};
            // The limit of 2000 ms holds for each wait, not the whole request. Without it a client
            // that sends nothing would block the only thread, and the destructor's join with it.
            if (::poll(&pfd, 1, 2000) <= 0) {
                return;
            }
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) {
                return;
            }
            request.append(buf, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const auto start = request.find(' ') + 1;
        // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives the two
        // characters "/a". A query string would be part of the key looked up.
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto it = routes_.find(path);
        const Answer answer = it != routes_.end() ? it->second : Answer{404, "not found"};
        std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Test\r\n" +
                          "Content-Type: application/octet-stream\r\n" +
                          "Content-Length: " + std::to_string(answer.body.size()) + "\r\n" +
                          "Connection: close\r\n\r\n" + answer.body;
        // send may take only part of the answer, so the view moves on by what was taken.
        std::string_view rest = out;
        while (!rest.empty()) {
            // MSG_NOSIGNAL: a client that hangs up early must not kill the test with SIGPIPE.
            const ssize_t n = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            rest.remove_prefix(static_cast<size_t>(n));
        }
        // Counts 404 answers and those cut off by a hang-up, but not requests that ended before
        // their headers did.
        ++served_;
    }

    std::map<std::string, Answer> routes_;
    int listenFd_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    // Atomic because the server thread counts while the test thread reads.
    std::atomic<int> served_{0};
    std::thread thread_;
};

class SilentServer {
public:
    // No thread and no accept: the system completes connections to a listening socket by itself,
    // so a client connects and then waits.
    SilentServer() { fd_ = ListenOnFreePort(port_); }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace plat::testing
