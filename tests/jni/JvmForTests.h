// The test process's JVM: the host jar and the probe classes, started once per process
// (ctest runs each test in a process of its own). Log lines are caught for the checks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/jni/EmbeddedJvm.h"
#include "platform/jni/JniEnv.h"
#include "jni/JvmAsanOptions.h"

namespace plat::jni::testing {

inline const std::string kHostJar = GLINTPOP_BINARY_DIR "/glintpop-host.jar";
inline const std::string kProbeJar = GLINTPOP_BINARY_DIR "/tests/glintpop-test-probe.jar";

inline JNIEnv* StartTestJvm() {
    if (auto problem = StartEmbeddedJvm({{kHostJar, kProbeJar}, {}})) {
        ADD_FAILURE() << *problem;
        return nullptr;
    }
    return EnvForThisThread(CurrentVm().vm);
}

// Catches what the default logger writes while it lives.
class CaughtLog {
public:
    CaughtLog() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    ~CaughtLog() { spdlog::default_logger()->sinks().pop_back(); }
    // The lines holding `part`.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& line : sink_->last_formatted()) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> Lines() const { return sink_->last_formatted(); }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace plat::jni::testing

