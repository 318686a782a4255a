/*
 * Keeps the process's one JVM record and does the JNI chores around it: attaching threads,
 * converting strings and turning pending exceptions into text. AdoptVm fills the record under a
 * mutex, and CurrentVm hands out copies of it. A thread then passes the copied vm to
 * EnvForThisThread to get an env of its own, because a JNIEnv belongs to one thread. The string
 * and exception helpers take that env and leave the local references passed to them with the
 * caller.
 */
#include "platform/jni/JniEnv.h"

#include <unistd.h>

#include <mutex>

#include <spdlog/spdlog.h>

#include "platform/jni/Utf16.h"

namespace plat::jni {
namespace {

// Detaches a thread the bridge attached when the thread ends, so the JVM does not keep it.
// The process's main thread stays attached: it ends with the process.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        // On Linux the main thread's id equals the process id, which is how it is told apart here.
        // vm is set just for threads attached below, so a thread that Java itself started is not
        // detached.
        if (vm && ::gettid() != ::getpid()) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attached;

std::mutex vmMutex;
LoadedVm loaded;

}  // namespace

JNIEnv* EnvForThisThread(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    // A thread already attached, by Java or by an earlier call, returns here without being marked
    // for detaching.
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("glintpop"), nullptr};
    // A daemon thread does not hold up the JVM's shutdown, which waits for the others.
    if (vm->AttachCurrentThreadAsDaemon(&env, &args) != JNI_OK) {
        spdlog::error("host: the JVM refused to attach a thread");
        return nullptr;
    }
    attached.vm = vm;
    return static_cast<JNIEnv*>(env);
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    // GetStringLength counts UTF-16 units, so the buffer fits exactly and no terminator is needed.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    // The length is passed along, so a NUL inside the text does not cut it short.
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!made) TakeException(env);
    return made;
}

std::string TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    // Cleared before anything else, because most JNI calls are not allowed while an exception is
    // pending; thrown keeps the object alive for the description.
    env->ExceptionClear();
    std::string text = "an exception";
    jclass throwable = env->GetObjectClass(thrown);
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString is Java code and may throw too; that second exception is dropped and the
        // generic text stays.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (described) {
            text = ToUtf8(env, described);
            env->DeleteLocalRef(described);
        }
    } else {
        env->ExceptionClear();
    }
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    return text;
}

LoadedVm CurrentVm() {
    std::lock_guard lock(vmMutex);
    return loaded;
}

// Defined with the message method (GameMessages.cpp).
bool RegisterMessageMethod(JNIEnv* env, jclass messages);

bool AdoptVm(JavaVM* vm, JNIEnv* env) {
    jobject loader = nullptr;
    bool ok = true;
    jclass messages = env->FindClass(kMessagesClass);
    if (!messages) {
        spdlog::error("host: the game's Java class {} is missing ({}); the host cannot send messages", kMessagesClass,
                      TakeException(env));
        ok = false;
    } else {
        ok = RegisterMessageMethod(env, messages);
        jclass classClass = env->FindClass("java/lang/Class");
        jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        loader = env->CallObjectMethod(messages, getLoader);
        TakeException(env);
        env->DeleteLocalRef(classClass);
        env->DeleteLocalRef(messages);
    }
    // Reached when the messages class is missing or its loader reads as null. The system loader
    // then serves for host classes, while ok still reports how the message method fared.
    if (!loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        loader = env->CallStaticObjectMethod(loaderClass, system);
        TakeException(env);
        env->DeleteLocalRef(loaderClass);
    }
    std::lock_guard lock(vmMutex);
    // Copies from CurrentVm share this global reference and do not own one, so adoption has to
    // come before a bridge is built on them.
    if (loaded.classLoader) env->DeleteGlobalRef(loaded.classLoader);
    loaded.vm = vm;
    loaded.classLoader = loader ? env->NewGlobalRef(loader) : nullptr;
    if (loader) env->DeleteLocalRef(loader);
    return ok;
}

}  // namespace plat::jni
