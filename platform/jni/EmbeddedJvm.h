// A JVM inside the desktop program, for the host class of a Java host. libjvm is opened only
// when a JVM is asked for, so a game on the simulated host in C++ never loads it.
//
// One JVM per process (JNI cannot make a second): the first start fixes the class path;
// later starts reuse the JVM and say so when they wanted other jars. The JVM is adopted as
// the bridge's (AdoptVm) and lives until the process ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat::jni {

struct JvmOptions {
    std::vector<std::filesystem::path> classPath;
    // Empty: DefaultLibjvm().
    std::filesystem::path libjvm;
};

// $GLINTPOP_LIBJVM, else $JAVA_HOME/lib/server/libjvm.so, else the JDK found at build time.
std::filesystem::path DefaultLibjvm();

// Starts (or reuses) the process's JVM. Answers what went wrong, or nothing.
std::optional<std::string> StartEmbeddedJvm(const JvmOptions& options);

}  // namespace plat::jni
