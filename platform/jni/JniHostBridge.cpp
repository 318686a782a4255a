/*
 * Turns calls by name into JNI calls through Java reflection. CallStatic and CreateInstance both
 * obtain an env from Env, which on first use prepares the reflection handles, then resolve the
 * class through FindClass; CallStatic goes on to FindMethod, converts the arguments, calls and
 * converts the answer. Failed lookups are cached like successful ones, so a missing name costs one
 * search and one warning. The caches and lastFailure_ have no lock, so calls must not overlap
 * between threads. Incoming messages take another route, through the sink registered for the
 * bridge's lifetime.
 */
#include "platform/jni/JniHostBridge.h"

#include <spdlog/spdlog.h>

#include "platform/jni/JniEnv.h"

namespace plat::jni {
namespace {

constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// Spells the argument kinds for the method key, such as "int, String", so overloads get entries of
// their own. No arguments give an empty string.
std::string Kinds(const std::vector<HostArg>& args) {
    std::string kinds;
    for (const HostArg& a : args) {
        if (!kinds.empty()) kinds += ", ";
        kinds += std::holds_alternative<int>(a) ? "int" : "String";
    }
    return kinds;
}

// A local reference dies with its frame or thread, so the class is promoted to a global one that
// its owner must delete. Null, with the exception still pending, means the class was not found.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Primitive types have no name FindClass accepts; their Class objects are read from the box's TYPE
// field, so Integer.TYPE gives int. That object differs from Integer's own class, which lets
// FindMethod tell the two return types apart.
jobject GlobalPrimitiveType(JNIEnv* env, const char* boxName) {
    jclass box = env->FindClass(boxName);
    if (!box) return nullptr;
    jfieldID field = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    jobject type = field ? env->GetStaticObjectField(box, field) : nullptr;
    jobject global = type ? env->NewGlobalRef(type) : nullptr;
    if (type) env->DeleteLocalRef(type);
    env->DeleteLocalRef(box);
    return global;
}

// Local references made during one call are let go when it returns: the game's thread is a
// native thread and would otherwise keep them until it ends.
struct LocalFrame {
    JNIEnv* env;
    bool pushed;
    // A failed push leaves an exception pending, which would spoil the next JNI call. The flag
    // keeps the destructor from popping a frame that belongs to someone else.
    explicit LocalFrame(JNIEnv* e, jint capacity) : env(e), pushed(e->PushLocalFrame(capacity) == 0) {
        if (!pushed) TakeException(env);
    }
    ~LocalFrame() {
        if (pushed) env->PopLocalFrame(nullptr);
    }
};

}  // namespace

JniHostBridge::JniHostBridge() : vm_(CurrentVm()) {
    if (!vm_.vm) spdlog::error("host: no JVM to reach the host through; every host call reads as no answer");
    // Comes last because messages may arrive from Java threads from here on.
    SetMessageSink(this);
}

JniHostBridge::~JniHostBridge() {
    // Unregistering comes first: once it returns, no Java thread can be posting into this object,
    // and the base class with its queue is still whole. Passing this leaves a newer bridge's
    // registration alone.
    SetMessageSink(nullptr, this);
    JNIEnv* env = vm_.vm ? EnvForThisThread(vm_.vm) : nullptr;
    if (!env) return;
    for (auto& [name, c] : classes_) {
        if (c.cls) env->DeleteGlobalRef(c.cls);
    }
    for (jobject ref : {static_cast<jobject>(classClass_), static_cast<jobject>(stringClass_),
                        static_cast<jobject>(integerClass_), static_cast<jobject>(booleanClass_), intType_,
                        booleanType_, voidType_}) {
        if (ref) env->DeleteGlobalRef(ref);
    }
}

JNIEnv* JniHostBridge::Env() {
    // Without a JVM this is null and Prepare is not reached, so its single attempt is not used up.
    JNIEnv* env = EnvForThisThread(vm_.vm);
    if (!env || !Prepare(env)) return nullptr;
    return env;
}

// Runs once, whatever the outcome: a failed preparation is remembered in usable_ and not tried
// again. Each handle may be null on its own, and the verdict is taken at the end over all that the
// calls rely on.
bool JniHostBridge::Prepare(JNIEnv* env) {
    if (prepared_) return usable_;
    prepared_ = true;
    classClass_ = GlobalClass(env, "java/lang/Class");
    stringClass_ = GlobalClass(env, "java/lang/String");
    integerClass_ = GlobalClass(env, "java/lang/Integer");
    booleanClass_ = GlobalClass(env, "java/lang/Boolean");
    intType_ = GlobalPrimitiveType(env, "java/lang/Integer");
    booleanType_ = GlobalPrimitiveType(env, "java/lang/Boolean");
    voidType_ = GlobalPrimitiveType(env, "java/lang/Void");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    // GetMethodID must not be given a null class, so the IDs stay null when one of these is
    // missing and usable_ comes out false.
    if (classClass_ && methodClass && integerClass_ && booleanClass_) {
        forName_ = env->GetStaticMethodID(classClass_, "forName",
                                          "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
        getMethod_ = env->GetMethodID(classClass_, "getMethod",
                                      "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
        getReturnType_ = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
        getModifiers_ = env->GetMethodID(methodClass, "getModifiers", "()I");
        intValue_ = env->GetMethodID(integerClass_, "intValue", "()I");
        booleanValue_ = env->GetMethodID(booleanClass_, "booleanValue", "()Z");
    }
    if (methodClass) env->DeleteLocalRef(methodClass);
    // Collects what a failed lookup left pending, so it can go into the log and does not leak into
    // the first host call.
    const std::string problem = TakeException(env);
    usable_ = forName_ && getMethod_ && getReturnType_ && getModifiers_ && intValue_ && booleanValue_ &&
              stringClass_ && intType_ && booleanType_ && voidType_;
    if (!usable_) spdlog::error("host: the JVM lacks the reflection the bridge needs ({}); no host calls", problem);
    return usable_;
}

// Returns a reference into the map, which stays valid as later classes are added because std::map
// does not move its nodes.
JniHostBridge::Class& JniHostBridge::FindClass(JNIEnv* env, std::string_view dottedName) {
    if (auto found = classes_.find(dottedName); found != classes_.end()) return found->second;
    // The empty entry goes in before the lookup, so both outcomes are cached and a failure reads
    // as a null cls next time.
    Class& entry = classes_[std::string(dottedName)];
    LocalFrame frame(env, 4);
    jstring name = NewJavaString(env, dottedName);
    // Class.forName takes the loader explicitly, which FindClass on a native thread cannot do.
    // JNI_TRUE also runs the class's static initialisers, so an exception from those is reported
    // here as a missing class.
    jobject cls = name ? env->CallStaticObjectMethod(classClass_, forName_, name, JNI_TRUE, vm_.classLoader) : nullptr;
    if (const std::string thrown = TakeException(env); !thrown.empty() || !cls) {
        spdlog::warn("host: no class {} ({}); its calls read as no answer", dottedName, thrown.empty() ? "not found" : thrown);
        return entry;
    }
    // The global reference outlives the frame, and it also keeps the class loaded, on which the
    // cached method IDs depend.
    entry.cls = static_cast<jclass>(env->NewGlobalRef(cls));
    return entry;
}

JniHostBridge::Method& JniHostBridge::FindMethod(JNIEnv* env, Class& cls, std::string_view className,
                                                 std::string_view method, const std::vector<HostArg>& args) {
    // For example, Host.add with a number and a text gets the key "Host.add(int, String)". The
    // return type is left out because it plays no part in the lookup.
    std::string key = std::string(className) + "." + std::string(method) + "(" + Kinds(args) + ")";
    if (auto found = methods_.find(key); found != methods_.end()) return found->second;
    Method& entry = methods_[key];
    LocalFrame frame(env, 8);
    jstring name = NewJavaString(env, method);
    jobjectArray kinds = env->NewObjectArray(static_cast<jsize>(args.size()), classClass_, nullptr);
    if (!name || !kinds) {
        spdlog::warn("host: could not look up {} ({})", key, TakeException(env));
        return entry;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // getMethod matches parameter types exactly: a number finds a method taking int, not one
        // taking Integer or long.
        env->SetObjectArrayElement(kinds, static_cast<jsize>(i),
                                   std::holds_alternative<int>(args[i]) ? intType_ : stringClass_);
    }
    // getMethod sees public methods, inherited ones included; a private one is reported as
    // missing.
    jobject reflected = env->CallObjectMethod(cls.cls, getMethod_, name, kinds);
    if (const std::string thrown = TakeException(env); !thrown.empty() || !reflected) {
        spdlog::warn("host: no method {} ({}); its calls read as no answer", key, thrown.empty() ? "not found" : thrown);
        return entry;
    }
    // A public static method has modifiers 0x0009, and 0x0009 & 0x0008 is 0x0008; a public
    // instance method has 0x0001, which gives 0. Calling the latter without an object would be
    // undefined.
    if ((env->CallIntMethod(reflected, getModifiers_) & kStaticModifier) == 0) {
        TakeException(env);
        spdlog::warn("host: {} is not static; its calls read as no answer", key);
        return entry;
    }
    jobject type = env->CallObjectMethod(reflected, getReturnType_);
    TakeException(env);
    // Two references to one object can differ in value, so types are compared with IsSameObject
    // and not with ==.
    if (type && env->IsSameObject(type, voidType_)) {
        entry.returns = Returns::Void;
    } else if (type && env->IsSameObject(type, intType_)) {
        entry.returns = Returns::Int;
    } else if (type && env->IsSameObject(type, booleanType_)) {
        entry.returns = Returns::Boolean;
    } else if (type && env->IsSameObject(type, stringClass_)) {
        entry.returns = Returns::Text;
    } else if (type && env->IsSameObject(type, integerClass_)) {
        entry.returns = Returns::IntegerObject;
    } else if (type && env->IsSameObject(type, booleanClass_)) {
        entry.returns = Returns::BooleanObject;
    } else {
        entry.returns = Returns::Other;
        spdlog::warn("host: {} answers neither text, an integer nor a boolean; its answers read as none", key);
    }
    // Set last, so each early return above leaves the id null, which CallStatic takes as missing.
    entry.id = env->FromReflectedMethod(reflected);
    TakeException(env);
    return entry;
}

HostResult JniHostBridge::CallStatic(std::string_view className, std::string_view method, std::vector<HostArg> args) {
    // The failure is set ahead of each step to what an early return there would mean. Having no
    // JVM or no usable reflection thus also reads as MissingClass.
    lastFailure_ = HostFailure::MissingClass;
    JNIEnv* env = Env();
    if (!env) return {};
    Class& cls = FindClass(env, className);
    if (!cls.cls) return {};
    Method& m = FindMethod(env, cls, className, method, args);
    lastFailure_ = HostFailure::MissingMethod;
    if (!m.id) return {};

    // Room for one string per argument plus a few more, such as the returned object: three
    // arguments ask for 7. The frame also cleans up on the early returns.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
        } else if (!(values[i].l = NewJavaString(env, std::get<std::string>(args[i])))) {
            spdlog::warn("host: {}.{}: an argument could not be made into a Java string; not called", className, method);
            // The method was found but not run, and this is reported like an exception from it.
            lastFailure_ = HostFailure::Threw;
            return {};
        }
    }
    HostResult result;
    jobject object = nullptr;
    // JNI has a separate call function for each return type, and a mismatch is undefined
    // behaviour, so the choice follows the declared type found by FindMethod.
    switch (m.returns) {
        case Returns::Void: env->CallStaticVoidMethodA(cls.cls, m.id, values.data()); break;
        case Returns::Int: result = static_cast<int>(env->CallStaticIntMethodA(cls.cls, m.id, values.data())); break;
        case Returns::Boolean: result = env->CallStaticBooleanMethodA(cls.cls, m.id, values.data()) == JNI_TRUE; break;
        default: object = env->CallStaticObjectMethodA(cls.cls, m.id, values.data()); break;
    }
    // Checked before the answer is used, since a returned value means nothing while an exception
    // is pending.
    if (const std::string thrown = TakeException(env); !thrown.empty()) {
        // The count is read before it is raised: the first exception sees 0 and warns, the second
        // sees 1 and logs "again, 2 times".
        if (m.throws++ == 0) {
            spdlog::warn("host: {}.{} threw {}; read as no answer", className, method, thrown);
        } else {
            spdlog::debug("host: {}.{} threw {} (again, {} times); read as no answer", className, method, thrown, m.throws);
        }
        lastFailure_ = HostFailure::Threw;
        return {};
    }
    lastFailure_ = HostFailure::None;
    // Void and primitive calls leave here, as does a method that returned null. The last is a
    // success without an answer, so the failure stays None.
    if (!object) return result;
    switch (m.returns) {
        case Returns::Text: result = ToUtf8(env, static_cast<jstring>(object)); break;
        // Boxed answers need a second call into Java to unwrap the value.
        case Returns::IntegerObject: result = static_cast<int>(env->CallIntMethod(object, intValue_)); break;
        case Returns::BooleanObject: result = env->CallBooleanMethod(object, booleanValue_) == JNI_TRUE; break;
        default: break;
    }
    TakeException(env);
    return result;
}

// Runs the constructor for its effects and lets the object go, so it lives on only if Java code
// keeps a reference to it.
bool JniHostBridge::CreateInstance(std::string_view className) {
    lastFailure_ = HostFailure::MissingClass;
    JNIEnv* env = Env();
    if (!env) return false;
    Class& cls = FindClass(env, className);
    if (!cls.cls) return false;
    // A separate flag is needed because a null constructor can mean either not looked up yet or
    // not there; with it the warning comes once per class.
    if (!cls.constructorLooked) {
        cls.constructorLooked = true;
        cls.constructor = env->GetMethodID(cls.cls, "<init>", "()V");
        if (const std::string thrown = TakeException(env); !cls.constructor) {
            spdlog::warn("host: {} has no constructor without arguments ({})", className, thrown);
        }
    }
    lastFailure_ = HostFailure::MissingMethod;
    if (!cls.constructor) return false;
    jobject made = env->NewObject(cls.cls, cls.constructor);
    if (const std::string thrown = TakeException(env); !thrown.empty()) {
        spdlog::warn("host: new {}() threw {}", className, thrown);
        lastFailure_ = HostFailure::Threw;
        return false;
    }
    // There is no LocalFrame here, so the reference is deleted by hand. The pointer is afterwards
    // compared with null and not used as a reference.
    if (made) env->DeleteLocalRef(made);
    lastFailure_ = HostFailure::None;
    return made != nullptr;
}

}  // namespace plat::jni
