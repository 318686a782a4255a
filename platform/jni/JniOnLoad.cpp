// Android: the host application loads the game's library (System.loadLibrary), and the JVM
// calls JNI_OnLoad on the loading thread, where the application's classes are visible. The
// bridge adopts that JVM: it registers GameMessages.sendMessage and keeps the class loader
// that finds the host class later from the game's own thread.
#include <spdlog/spdlog.h>

#include "platform/jni/JniEnv.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        spdlog::error("host: JNI 1.6 is not available");
        return JNI_ERR;
    }
    // A failure is logged and leaves the game without a host, as a host that never answers.
    plat::jni::AdoptVm(vm, static_cast<JNIEnv*>(env));
    return JNI_VERSION_1_6;
}
