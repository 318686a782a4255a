// The JVM the game runs with, and the small JNI helpers every part of the bridge shares.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace plat::jni {

// The calling thread's JNIEnv, attaching the thread (as a daemon, once; it is detached when
// the thread ends) when it is not attached yet. Null only when the JVM refuses.
JNIEnv* EnvForThisThread(JavaVM* vm);

// Java text <-> UTF-8 through UTF-16 (see Utf16.h). A null jstring reads as "". NewJavaString
// answers null (with the exception cleared) when the JVM cannot make the string.
std::string ToUtf8(JNIEnv* env, jstring text);
jstring NewJavaString(JNIEnv* env, std::string_view utf8);

// When an exception is pending: clears it and answers its text ("java.lang.X: message").
// Answers "" when none is pending. Never leaves an exception pending.
std::string TakeException(JNIEnv* env);

// Where classes are looked up: the loader of the game's own Java class. On Android a thread
// the game attached itself sees only the system classes through FindClass, so the loader is
// taken where the app's classes are visible (JNI_OnLoad, or the desktop JVM's start).
struct LoadedVm {
    JavaVM* vm = nullptr;
    jobject classLoader = nullptr;  // a global reference
};

// Records `vm` as the JVM of this process, registers the message method on the game's Java
// class and takes its class loader. True when all of it went through (logged otherwise).
bool AdoptVm(JavaVM* vm, JNIEnv* env);
// The JVM adopted so far (vm null when none).
LoadedVm CurrentVm();

// The game's own Java class, whose native method the host calls to send a message.
inline constexpr const char* kMessagesClass = "com/glintpop/game/GameMessages";

}  // namespace plat::jni

namespace plat {
class HostBridge;
}
namespace plat::jni {
// Where GameMessages.sendMessage posts (null: messages are dropped, logged). With `expected`,
// only replaces that sink (a bridge unregistering itself).
void SetMessageSink(HostBridge* bridge, HostBridge* expected = nullptr);
}  // namespace plat::jni
