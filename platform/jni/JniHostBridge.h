// The host bridge over JNI: static methods of a Java host class, called by name, and the
// host's messages through the native method of the game's Java class GameMessages
// (GameMessages.sendMessage(objectName, method, text), from any Java thread).
//
// A class is looked up by its dotted name in the class loader of the adopted JVM; a static
// method by its name and the kinds of the arguments (text: java.lang.String, integer: int),
// whatever it returns. Both are resolved once per class and argument kinds, and kept as
// global references and method IDs. The result converts by the method's declared type:
// String to text, int and Integer to an integer, boolean and Boolean to a boolean, void to no
// answer (a null object is no answer too).
//
// A missing class or method is logged once and every call to it reads as no answer; a Java
// exception in a host method is cleared, logged with the method's name (the first time for
// that method; later ones at debug level) and reads as no answer. No exception is ever left
// pending. Calls are made on the thread that calls CallStatic (the game's), attached once.
#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "platform/core/HostBridge.h"
#include "platform/jni/JniEnv.h"

namespace plat::jni {

class JniHostBridge final : public HostBridge {
public:
    // Uses the JVM adopted by AdoptVm (JNI_OnLoad on Android, the embedded JVM on the desktop)
    // and receives the messages sent through GameMessages while it lives.
    JniHostBridge();
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    HostResult CallStatic(std::string_view className, std::string_view method, std::vector<HostArg> args) override;
    bool CreateInstance(std::string_view className) override;
    HostFailure LastFailure() const override { return lastFailure_; }

private:
    enum class Returns { Void, Int, Boolean, Text, IntegerObject, BooleanObject, Other };
    struct Method {
        jmethodID id = nullptr;  // null: missing (logged)
        Returns returns = Returns::Void;
        int throws = 0;          // exceptions seen, for logging the first at warning level
    };
    struct Class {
        jclass cls = nullptr;  // a global reference; null: missing (logged)
        jmethodID constructor = nullptr;
        bool constructorLooked = false;
    };

    JNIEnv* Env();
    Class& FindClass(JNIEnv* env, std::string_view dottedName);
    Method& FindMethod(JNIEnv* env, Class& cls, std::string_view className, std::string_view method,
                       const std::vector<HostArg>& args);
    // Reflection classes and methods the bridge needs itself, looked up once.
    bool Prepare(JNIEnv* env);

    LoadedVm vm_;
    bool prepared_ = false;
    bool usable_ = false;
    jclass classClass_ = nullptr, stringClass_ = nullptr, integerClass_ = nullptr, booleanClass_ = nullptr;
    jobject intType_ = nullptr, booleanType_ = nullptr, voidType_ = nullptr;
    jmethodID forName_ = nullptr, getMethod_ = nullptr, getReturnType_ = nullptr, getModifiers_ = nullptr;
    jmethodID intValue_ = nullptr, booleanValue_ = nullptr;
    std::map<std::string, Class, std::less<>> classes_;
    std::map<std::string, Method, std::less<>> methods_;
    HostFailure lastFailure_ = HostFailure::None;
};

}  // namespace plat::jni
