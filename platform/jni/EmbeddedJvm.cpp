/*
 * Loads libjvm at run time and starts one Java virtual machine inside this process. The start
 * checks the jars, finds the library, creates the VM and hands it to AdoptVm; an empty result
 * means no error, a string says what went wrong. The VM and its class path are remembered under a
 * mutex, so a later call starts no second one.
 */
#include "platform/jni/EmbeddedJvm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/jni/JniEnv.h"

#ifndef GLINTPOP_DEFAULT_LIBJVM
#define GLINTPOP_DEFAULT_LIBJVM "/usr/lib/jvm/default-java/lib/server/libjvm.so"
#endif

namespace plat::jni {
namespace {

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

std::mutex startMutex;
JavaVM* started = nullptr;
std::string startedClassPath;

// Keeps the order of the list, which is the order Java searches: a.jar and b.jar give
// "a.jar:b.jar".
std::string JoinClassPath(const std::vector<std::filesystem::path>& jars) {
    std::string joined;
    for (const auto& jar : jars) {
        if (!joined.empty()) joined += ':';
        joined += jar.string();
    }
    return joined;
}

}  // namespace

// An explicit GLINTPOP_LIBJVM wins and is not checked for existence, so a wrong path surfaces as a
// load error. JAVA_HOME counts only if the library is really there. Empty variables are treated as
// unset.
std::filesystem::path DefaultLibjvm() {
    if (const char* path = std::getenv("GLINTPOP_LIBJVM"); path && *path) return path;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        std::filesystem::path candidate = std::filesystem::path(home) / "lib/server/libjvm.so";
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return GLINTPOP_DEFAULT_LIBJVM;
}

std::optional<std::string> StartEmbeddedJvm(const JvmOptions& options) {
    std::lock_guard lock(startMutex);
    const std::string classPath = JoinClassPath(options.classPath);
    if (started) {
        if (classPath != startedClassPath) {
            spdlog::warn("host: the JVM is already running with the class path {}; {} is not added", startedClassPath, classPath);
        }
        return std::nullopt;
    }
    for (const auto& jar : options.classPath) {
        if (!std::filesystem::exists(jar)) return fmt::format("the host jar {} is missing", jar.string());
    }
    const std::filesystem::path libjvm = options.libjvm.empty() ? DefaultLibjvm() : options.libjvm;
    void* library = ::dlopen(libjvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) return fmt::format("cannot load the JVM {} ({})", libjvm.string(), ::dlerror());
    auto create = reinterpret_cast<CreateJavaVm>(::dlsym(library, "JNI_CreateJavaVM"));
    if (!create) return fmt::format("{} has no JNI_CreateJavaVM", libjvm.string());

    std::vector<std::string> texts{
        "-Djava.class.path=" + classPath,
        // The game keeps its own signal handling (quit, interrupt).
        "-Xrs",
        // A small host: one collector thread, a small heap, quick compilation, no shared
        // performance file in /tmp, nothing attaching to it.
        "-XX:+UseSerialGC", "-Xms8m", "-Xmx128m", "-XX:TieredStopAtLevel=1", "-XX:-UsePerfData",
        "-XX:+DisableAttachMechanism", "-Xshare:auto"};
    std::vector<JavaVMOption> jvmOptions;
    // Each option points into its string's buffer, so texts must not change or go away before
    // create returns.
    for (auto& t : texts) jvmOptions.push_back(JavaVMOption{t.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    // An option the JVM does not recognise makes the start fail instead of being silently skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (const jint status = create(&vm, &env, &args); status != JNI_OK) {
        return fmt::format("the JVM did not start (status {})", status);
    }
    started = vm;
    startedClassPath = classPath;
    if (!AdoptVm(vm, static_cast<JNIEnv*>(env))) return std::string("the game's Java class is not on the class path");
    spdlog::info("host: JVM started from {}", libjvm.string());
    return std::nullopt;
}

}  // namespace plat::jni
