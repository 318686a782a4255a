// The window over the Java host: glintpop --host jni opens, the host's login answer crosses the
// JVM into the game, and the window closes cleanly when asked to (the JVM leaves the
// program's signals to it).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "jni/JvmAsanOptions.h"

namespace {

namespace fs = std::filesystem;

TEST(JavaHostWindow, TheWindowPlaysOverTheJavaHostAndQuitsCleanly) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path dir = fs::temp_directory_path() / ("glintpop-jni-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "log.txt";
    const std::string binary = (fs::path(GLINTPOP_BINARY_DIR) / "desktop" / "glintpop").string();
    const std::string data = (dir / "data").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen(log.c_str(), "w", stderr);
        ::unsetenv("SDL_VIDEODRIVER");
        ::setenv("ASAN_OPTIONS", GLINTPOP_JVM_ASAN_OPTIONS, 1);
        ::execl(binary.c_str(), binary.c_str(), "--host", "jni", "--mute", "--data-dir", data.c_str(), nullptr);
        ::_exit(127);
    }
    auto logText = [&] {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The simulated host logs the player in on the first "openGame", answering from Java.
    for (int i = 0; i < 100 && logText().find("wechat: logged in") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(logText().find("JVM started"), std::string::npos) << logText();
    EXPECT_NE(logText().find("wechat: logged in"), std::string::npos) << logText();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << logText();
    fs::remove_all(dir);
}

}  // namespace
