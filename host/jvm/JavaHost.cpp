/*
 * Carries the game's host calls from Java into a SimulatedHost and the answers back out. Calls
 * enter through Forward, which converts the arguments and asks the host that forwardTo points at;
 * answers that come due in a Tick leave through SendOn, which hands a batch to the link class's
 * deliver and closes it with settle. Start must bring up the JVM before Link can look up the Java
 * side and register the native method. Without a link class in the jar nothing is forwarded and
 * Forwards() stays false.
 */
#include "host/jvm/JavaHost.h"

#include <jni.h>
#include <unistd.h>

#include <atomic>

#include <spdlog/spdlog.h>

#include "platform/jni/EmbeddedJvm.h"
#include "platform/jni/JniEnv.h"

#ifndef GLINTPOP_HOST_JAR_BUILT
#define GLINTPOP_HOST_JAR_BUILT ""
#endif

namespace host {
namespace {

namespace jni = plat::jni;
// FindClass takes a class name with slashes, not dots.
constexpr const char* kLinkClass = "com/glintpop/desktop/SimulatedHostLink";
constexpr const char* kJarName = "glintpop-host.jar";

// The simulated host the Java class forwards to; calls come on the game's thread, but the
// JVM is the process's and outlives any one host.
std::atomic<SimulatedHost*> forwardTo{nullptr};

// A null fails both tests, as does a Long or a Boolean, and gives nullopt, on which Forward drops
// the whole call. The classes and the method ID come from the caller so that they are looked up
// once per call and not once per argument.
std::optional<plat::HostArg> ToArg(JNIEnv* env, jobject value, jclass stringClass, jclass integerClass, jmethodID intValue) {
    if (value && env->IsInstanceOf(value, stringClass)) return jni::ToUtf8(env, static_cast<jstring>(value));
    if (value && env->IsInstanceOf(value, integerClass)) return static_cast<int>(env->CallIntMethod(value, intValue));
    return std::nullopt;
}

// The native method returns an Object, so numbers and flags are boxed through valueOf; a result of
// no handled kind becomes a Java null. The local references made here are freed when Forward
// returns to Java.
jobject ToJava(JNIEnv* env, const plat::HostResult& result) {
    const auto& v = result.value();
    if (const int* number = std::get_if<int>(&v)) {
        jclass integer = env->FindClass("java/lang/Integer");
        jmethodID valueOf = env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
        return env->CallStaticObjectMethod(integer, valueOf, static_cast<jint>(*number));
    }
    if (const bool* flag = std::get_if<bool>(&v)) {
        jclass boolean = env->FindClass("java/lang/Boolean");
        jmethodID valueOf = env->GetStaticMethodID(boolean, "valueOf", "(Z)Ljava/lang/Boolean;");
        return env->CallStaticObjectMethod(boolean, valueOf, static_cast<jboolean>(*flag));
    }
    if (const std::string* text = std::get_if<std::string>(&v)) return jni::NewJavaString(env, *text);
    return nullptr;
}

// SimulatedHostLink.call(method, args): the host class's methods, answered by the simulated host.
jobject JNICALL Forward(JNIEnv* env, jclass, jstring method, jobjectArray args) {
    // A C++ exception must not unwind into the JVM's frames, so it ends here as a logged error and
    // a Java null.
    try {
        SimulatedHost* simulated = forwardTo.load();
        const std::string name = jni::ToUtf8(env, method);
        if (!simulated) {
            spdlog::warn("host: {} reached the Java host with no simulated host behind it", name);
            return nullptr;
        }
        jclass stringClass = env->FindClass("java/lang/String");
        jclass integerClass = env->FindClass("java/lang/Integer");
        jmethodID intValue = env->GetMethodID(integerClass, "intValue", "()I");
        std::vector<plat::HostArg> converted;
        // A null array counts as a call without arguments.
        const jsize count = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < count; ++i) {
            jobject value = env->GetObjectArrayElement(args, i);
            auto arg = ToArg(env, value, stringClass, integerClass, intValue);
            // Releasing each element inside the loop keeps the number of live local references
            // independent of the array's length.
            if (value) env->DeleteLocalRef(value);
            if (!arg) {
                spdlog::warn("host: {}: argument {} is neither a String nor an Integer; not called", name, i);
                return nullptr;
            }
            converted.push_back(std::move(*arg));
        }
        // Java passes only the method's name, so the class name is filled in here.
        return ToJava(env, simulated->CallStatic(kHostClassName, name, std::move(converted)));
    } catch (const std::exception& e) {
        spdlog::error("host: a forwarded call failed: {}", e.what());
        return nullptr;
    }
}

// Gives an empty path when the link cannot be read; the candidates in DefaultClassPath are then
// relative to the working directory.
std::filesystem::path ProgramDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// `link` stays null until Link has passed its checks, and the destructor tests it before it calls
// into Java. It is a global reference, which also keeps the class loaded and so the two method IDs
// valid.
struct JavaHost::Java {
    jclass link = nullptr;
    jmethodID deliver = nullptr;
    jmethodID settle = nullptr;
};

std::vector<std::filesystem::path> JavaHost::DefaultClassPath() {
    if (const char* jars = std::getenv("GLINTPOP_HOST_JAR"); jars && *jars) {
        std::vector<std::filesystem::path> path;
        std::string_view rest(jars);
        // Empty pieces are skipped: "a.jar::b.jar" gives a.jar and b.jar, the last one added after
        // the loop because no colon follows it.
        for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos; rest.remove_prefix(colon + 1)) {
            if (colon > 0) path.emplace_back(rest.substr(0, colon));
        }
        if (!rest.empty()) path.emplace_back(rest);
        return path;
    }
    const std::filesystem::path dir = ProgramDir();
    // The first file that exists wins. For a program in /usr/bin the second candidate is
    // /usr/bin/../share/glintpop/glintpop-host.jar.
    for (const auto& candidate : {dir / kJarName, dir / "../share/glintpop" / kJarName}) {
        if (std::filesystem::exists(candidate)) return {candidate};
    }
    return {GLINTPOP_HOST_JAR_BUILT};
}

JavaHost::JavaHost(const std::filesystem::path& dataDir, const plat::Clock& clock, HostOptions options)
    : simulated_(dataDir, clock, std::move(options)), java_(std::make_unique<Java>()) {}

std::unique_ptr<JavaHost> JavaHost::Start(const std::filesystem::path& dataDir, const plat::Clock& clock,
                                          HostOptions options, std::string& error) {
    if (auto problem = jni::StartEmbeddedJvm({DefaultClassPath(), {}})) {
        error = *problem;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. If Link then fails, the
    // destructor runs with a null `link` and makes no Java calls.
    std::unique_ptr<JavaHost> host(new JavaHost(dataDir, clock, std::move(options)));
    if (!host->Link(error)) return nullptr;
    return host;
}

bool JavaHost::Link(std::string& error) {
    JNIEnv* env = jni::EnvForThisThread(jni::CurrentVm().vm);
    if (!env) {
        error = "no JVM";
        return false;
    }
    jclass link = env->FindClass(kLinkClass);
    if (!link) {
        // The failed lookup leaves a Java exception pending, which has to be cleared before
        // further JNI calls.
        jni::TakeException(env);
        spdlog::info("host: the host jar brings its own host class; it answers by itself");
        return true;
    }
    static const JNINativeMethod kForward[] = {{const_cast<char*>("call"),
                                                const_cast<char*>("(Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
                                                reinterpret_cast<void*>(&Forward)}};
    java_->deliver = env->GetStaticMethodID(link, "deliver", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    java_->settle = env->GetStaticMethodID(link, "settle", "()Z");
    if (!java_->deliver || !java_->settle || env->RegisterNatives(link, kForward, 1) != JNI_OK) {
        error = "the host jar's link class does not fit (" + jni::TakeException(env) + ")";
        env->DeleteLocalRef(link);
        return false;
    }
    // FindClass gives a local reference, but SendOn and the destructor need the class later, so a
    // global one is kept.
    java_->link = static_cast<jclass>(env->NewGlobalRef(link));
    env->DeleteLocalRef(link);
    // From here on the pointer and the delivery callback both refer to this object, so it must
    // stay at its address; it cannot be copied and lives behind a unique_ptr. A host linked later
    // takes the pointer over.
    forwardTo.store(&simulated_);
    forwards_ = true;
    simulated_.SetDelivery([this](std::vector<plat::HostMessage> batch) { SendOn(std::move(batch)); });
    return true;
}

JavaHost::~JavaHost() {
    SimulatedHost* self = &simulated_;
    // Clears the pointer only if it still names this host, so one linked later keeps receiving
    // calls. `self` is a separate variable because a failed exchange overwrites it.
    forwardTo.compare_exchange_strong(self, nullptr);
    JNIEnv* env = jni::EnvForThisThread(jni::CurrentVm().vm);
    if (env && java_->link) {
        // Gives the answer thread its chance to finish before the class reference is released.
        env->CallStaticBooleanMethod(java_->link, java_->settle);
        jni::TakeException(env);
        env->DeleteGlobalRef(java_->link);
    }
}

void JavaHost::SendOn(std::vector<plat::HostMessage> batch) {
    JNIEnv* env = jni::EnvForThisThread(jni::CurrentVm().vm);
    if (!env) return;
    for (const plat::HostMessage& m : batch) {
        // The frame holds the three strings and frees them after each message, so a long batch
        // does not pile up references. If it cannot be made, only this message is dropped.
        if (env->PushLocalFrame(4) != 0) {
            jni::TakeException(env);
            continue;
        }
        jstring object = jni::NewJavaString(env, m.objectName);
        jstring method = jni::NewJavaString(env, m.method);
        jstring text = jni::NewJavaString(env, m.text);
        if (object && method && text) env->CallStaticVoidMethod(java_->link, java_->deliver, object, method, text);
        // An exception is taken after each message, since a pending one would spoil the JNI calls
        // for the next.
        if (const std::string thrown = jni::TakeException(env); !thrown.empty()) {
            spdlog::warn("host: the answer {}.{} was not sent ({})", m.objectName, m.method, thrown);
        }
        env->PopLocalFrame(nullptr);
    }
    // Asked once, after the whole batch is handed over, so that Tick does not return before the
    // answers are sent; a timeout is only logged.
    const bool settled = env->CallStaticBooleanMethod(java_->link, java_->settle) == JNI_TRUE;
    jni::TakeException(env);
    if (!settled) spdlog::warn("host: the host's answer thread did not finish in time");
}

}  // namespace host
