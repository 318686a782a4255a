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

}  // namespace gp::testing
