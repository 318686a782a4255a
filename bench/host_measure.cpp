// What the Java host costs the program as a whole: glintpop-headless started from exec with
// --host local and with --host jni, timed to the end of its start-up (the game screen's
// first frames) and measured there (RSS, PSS, whether libjvm is mapped), 7 runs each.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Figures of a single run; a size stays 0 when its line was not found.
struct Sample {
    double startMs = 0;
    double rssMb = 0;
    double pssMb = 0;
    bool libjvm = false;
};

// Adds up the kB figures of the lines that begin with field and returns them in MB: "VmRSS:  51200
// kB" gives 50. The colon in field keeps out longer names such as "Pss_Anon:", and stod skips the
// blanks and stops before the unit. A file that cannot be opened yields 0.
double KbField(const std::string& file, const std::string& field) {
    std::ifstream in(file);
    double total = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field, 0) == 0) total += std::stod(line.substr(field.size()));
    }
    return total / 1024;
}

bool Maps(pid_t pid, const std::string& part) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

Sample RunOnce(const std::string& program, const std::string& host) {
    const fs::path dir = fs::temp_directory_path() / ("glintpop-host-measure-" + std::to_string(::getpid()));
    // The name depends only on this process's id, so all runs share the directory; clearing it
    // gives each run an empty start.
    fs::remove_all(dir);
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) std::exit(1);
    // Taken before the fork, so process creation and exec count as start-up.
    const auto begun = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // Keeps the child's log output out of the printed table.
        std::freopen("/dev/null", "w", stderr);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        const std::string dataDir = dir.string();
        ::execl(program.c_str(), program.c_str(), "--host", host.c_str(), "--data-dir", dataDir.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Start-up, then one printed line: the game is up when it comes.
    const std::string script = "start\npref PlayerGold\n";
    if (::write(toChild[1], script.data(), script.size()) < 0) std::exit(1);
    char c;
    // Also ends when read returns 0, so a program that exits without printing a line does not hang
    // the loop.
    while (::read(fromChild[0], &c, 1) == 1 && c != '\n') {}
    Sample s;
    s.startMs = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    const std::string proc = "/proc/" + std::to_string(pid);
    // Read before quit is sent, because the memory figures in /proc vanish once the child exits.
    s.rssMb = KbField(proc + "/status", "VmRSS:");
    s.pssMb = KbField(proc + "/smaps_rollup", "Pss:");
    s.libjvm = Maps(pid, "libjvm.so");
    const std::string quit = "quit\n";
    if (::write(toChild[1], quit.data(), quit.size()) < 0) std::exit(1);
    ::close(toChild[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fromChild[0]);
    fs::remove_all(dir);
    return s;
}

// Sorts its own copy, leaving the caller's order alone. v must not be empty; of seven values it
// picks index 3, the fourth smallest, which one slow run hardly moves.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : "glintpop-headless";
    std::printf("%-14s %14s %10s %10s %8s\n", "host", "start-up (ms)", "RSS (MB)", "PSS (MB)", "libjvm");
    double base[3] = {0, 0, 0};
    // local has to come first: its medians fill base, which the jni pass subtracts.
    for (const std::string host : {"local", "jni"}) {
        std::vector<double> start, rss, pss;
        bool libjvm = false;
        for (int i = 0; i < 7; ++i) {
            Sample s = RunOnce(program, host);
            start.push_back(s.startMs);
            rss.push_back(s.rssMb);
            pss.push_back(s.pssMb);
            libjvm = libjvm || s.libjvm;
        }
        // Each column gets its own median, so the three figures may come from different runs.
        const double m[3] = {Median(start), Median(rss), Median(pss)};
        std::printf("--host %-7s %14.1f %10.1f %10.1f %8s\n", host.c_str(), m[0], m[1], m[2], libjvm ? "loaded" : "none");
        if (host == "local") {
            std::copy(m, m + 3, base);
        } else {
            std::printf("%-14s %+14.1f %+10.1f %+10.1f\n", "JVM adds", m[0] - base[0], m[1] - base[1], m[2] - base[2]);
        }
    }
    return 0;
}
