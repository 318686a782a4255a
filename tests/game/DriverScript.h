// Runs a headless driver script in this process and hands back the JSON lines it printed,
// for the end-to-end tests of each feature.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "automation/HeadlessDriver.h"

namespace gp::testing {

// Expects the run to end with `status` (0: every command was valid).
inline std::vector<nlohmann::json> RunDriverScript(const DriverOptions& options, const std::string& script,
                                                   int status = 0) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, in, out), status) << out.str();
    std::vector<nlohmann::json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// What a player does on a start to get back to the stored board: closes the day's sign-in
// and the install offer where they show over the resume prompt, and presses continue once it
// can be pressed. It prints only {"tapped":…} lines; WithoutTaps drops them.
inline const std::string kResumeAsAPlayer = [] {
    std::string script = "wait 1\n";
    for (int round = 0; round < 3; ++round) {
        script += "tap-optional MeiRiQianDao/main/Close\ntap-optional InstallPanel/closeBtn\n"
                  "tap-optional ContinueGameView/continueBtn\nwait 1\n";
    }
    return script;
}();

inline std::vector<nlohmann::json> WithoutTaps(std::vector<nlohmann::json> lines) {
    std::erase_if(lines, [](const nlohmann::json& line) { return line.contains("tapped"); });
    return lines;
}

}  // namespace gp::testing
