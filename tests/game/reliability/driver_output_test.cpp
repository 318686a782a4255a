// The headless driver prints every line as valid JSON, whatever bytes the store holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "automation/HeadlessDriver.h"
#include "platform/io/SqlitePrefStore.h"

namespace gp::testing {
namespace {

namespace fs = std::filesystem;

TEST(DriverOutput, InvalidUtf8InAStoredTextIsReplacedNotFatal) {
    fs::path dir = fs::temp_directory_path() /
                   ("glintpop-driver-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    // Stored as the host's nickname could be: the driver's own command lines must be UTF-8.
    fs::create_directories(dir);
    plat::SqlitePrefStore(dir).SetText("nickname", "\xff\xfe" "ok");
    DriverOptions options;
    options.dataDir = dir;
    std::istringstream in("pref nickname\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, in, out), 0);
    fs::remove_all(dir);
    std::istringstream printed(out.str());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(printed, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        lines.push_back(j);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["value"], "\xEF\xBF\xBD\xEF\xBF\xBDok");
}

}  // namespace
}  // namespace gp::testing
