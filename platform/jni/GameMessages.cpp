// The native side of GameMessages.sendMessage: the host's messages into the game, from any
// Java thread, posted to the live JniHostBridge's queue.
#include <mutex>

#include <spdlog/spdlog.h>

#include "platform/core/HostBridge.h"
#include "platform/jni/JniEnv.h"

namespace plat::jni {
namespace {

// Guards both the sink pointer and the flag below it, since Java threads post while the game's
// thread swaps the sink.
std::mutex sinkMutex;
HostBridge* sink = nullptr;
bool droppedLogged = false;

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    // Nothing may unwind into the JVM.
    try {
        // The texts are converted before the lock is taken, so a slow conversion does not hold up
        // other senders.
        HostMessage message{ToUtf8(env, object), ToUtf8(env, method), ToUtf8(env, text)};
        std::lock_guard lock(sinkMutex);
        if (!sink) {
            if (!droppedLogged) spdlog::warn("host: a message to {}.{} came with no game to take it; dropped", message.objectName, message.method);
            droppedLogged = true;
            return;
        }
        // Posting under the lock keeps a bridge from finishing its destructor while a message is
        // on its way into it. PostMessage must therefore not call SetMessageSink, as the mutex is
        // not recursive.
        sink->PostMessage(std::move(message));
    } catch (const std::exception& e) {
        spdlog::error("host: a message from the host was lost: {}", e.what());
    }
}

}  // namespace

void SetMessageSink(HostBridge* bridge, HostBridge* expected) {
    std::lock_guard lock(sinkMutex);
    // If bridge B registers while A still lives, A's destructor passes A as expected, finds B and
    // leaves it in place.
    if (expected && sink != expected) return;
    sink = bridge;
    droppedLogged = false;
}

bool RegisterMessageMethod(JNIEnv* env, jclass messages) {
    static const JNINativeMethod kMethods[] = {
        {const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessage)}};
    if (env->RegisterNatives(messages, kMethods, 1) != JNI_OK) {
        spdlog::error("host: could not register GameMessages.sendMessage ({})", TakeException(env));
        return false;
    }
    return true;
}

}  // namespace plat::jni
