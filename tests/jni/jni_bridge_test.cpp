// The JNI bridge against Java classes of the tests' own (com.glintpop.test.Probe): each
// argument and result kind, texts that modified UTF-8 would break, 1 MB texts both ways,
// exceptions and missing classes and methods, and messages from many Java threads at once.
#include <gtest/gtest.h>

#include <map>

#include "JvmForTests.h"
#include "platform/jni/JniHostBridge.h"

namespace plat::jni {
namespace {

using namespace std::string_literals;
using testing::CaughtLog;

constexpr const char* kProbe = "com.glintpop.test.Probe";

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        env = testing::StartTestJvm();
        ASSERT_NE(env, nullptr);
        bridge = std::make_unique<JniHostBridge>();
    }
    // No call may leave a Java exception behind.
    void TearDown() override { EXPECT_FALSE(env && env->ExceptionCheck()); }

    HostResult Call(const std::string& method, std::vector<HostArg> args = {}) {
        HostResult r = bridge->CallStatic(kProbe, method, std::move(args));
        EXPECT_FALSE(env->ExceptionCheck()) << method;
        return r;
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<JniHostBridge> bridge;
};

TEST_F(JniBridge, EachArgumentAndResultKindCrosses) {
    const struct {
        const char* method;
        std::vector<HostArg> args;
        HostResult expected;
    } cases[] = {
        {"echo", {"星星"s}, "星星"s},
        {"describe", {7, "x"s}, "7:x"s},  // an integer, then a text
        {"twice", {21}, 42},
        {"boxed", {-5}, -5},              // Integer
        {"noInteger", {}, {}},            // a null Integer: no answer
        {"isPositive", {3}, true},
        {"isPositive", {-3}, false},
        {"boxedFlag", {""s}, true},       // Boolean
        {"boxedFlag", {"x"s}, false},
        {"noText", {}, {}},               // a null String: no answer
        {"nothing", {}, {}},              // void
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(c.method, c.args), c.expected) << c.method;
        EXPECT_EQ(bridge->LastFailure(), HostFailure::None) << c.method;
    }
}

TEST_F(JniBridge, TextsCrossAsRealUtf8BothWays) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // outside the BMP
    const std::string nul = "a\0b"s;
    std::string big;
    while (big.size() < (1u << 20)) big += "星" + emoji + "x\0"s;
    for (const std::string& text : {"中文的名字"s, emoji, nul, big}) {
        EXPECT_EQ(Call("echo", {text}).AsText(), text);
    }
    // Java sees characters, not the bytes of modified UTF-8: "a😀\0中" is four code points in
    // five UTF-16 units.
    const std::string mixed = "a" + emoji + "\0中"s;
    EXPECT_EQ(Call("codePoints", {mixed}), 4);
    EXPECT_EQ(Call("units", {mixed}), 5);
    EXPECT_EQ(Call("emojiAndNul").AsText(), mixed);
    EXPECT_EQ(Call("lonely").AsText(), "x\xEF\xBF\xBDy");  // a lone surrogate reads as U+FFFD
    EXPECT_EQ(Call("echo", {"bad\xFF"s}).AsText(), "bad\xEF\xBF\xBD");

    // And back through the message method, from a Java thread.
    for (const std::string& text : {"微信名：星星"s, emoji, nul, big}) {
        Call("sendBack", {"TiXianPanel"s, "onTXCallBack"s, text});
        EXPECT_EQ(bridge->DrainMessages(), (std::vector<HostMessage>{{"TiXianPanel", "onTXCallBack", text}}));
    }
}

TEST_F(JniBridge, AnExceptionInAHostMethodIsNoAnswerAndLoggedOnce) {
    CaughtLog log;
    EXPECT_EQ(Call("fail", {"wallet offline"s}), HostResult());
    EXPECT_EQ(bridge->LastFailure(), HostFailure::Threw);
    EXPECT_EQ(Call("fail", {"again"s}), HostResult());
    EXPECT_EQ(log.Count("Probe.fail threw java.lang.IllegalStateException: wallet offline"), 1);
    EXPECT_EQ(log.Count("again"), 0);
    // The bridge goes on working.
    EXPECT_EQ(Call("twice", {2}), 4);
    EXPECT_EQ(bridge->LastFailure(), HostFailure::None);
}

TEST_F(JniBridge, MissingClassesAndMethodsAreNoAnswerAndLoggedOnce) {
    CaughtLog log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bridge->CallStatic("com.glintpop.test.Nowhere", "echo", {"x"s}), HostResult());
        EXPECT_EQ(bridge->LastFailure(), HostFailure::MissingClass);
        EXPECT_FALSE(bridge->CreateInstance("com.glintpop.test.Nowhere"));
        EXPECT_EQ(Call("absent"), HostResult());
        EXPECT_EQ(bridge->LastFailure(), HostFailure::MissingMethod);
        EXPECT_EQ(Call("echo", {5}), HostResult());  // no echo(int)
        EXPECT_EQ(Call("notStatic"), HostResult());
        EXPECT_EQ(Call("something"), HostResult());  // neither text, integer nor boolean
    }
    EXPECT_EQ(log.Count("no class com.glintpop.test.Nowhere"), 1);
    EXPECT_EQ(log.Count("no method com.glintpop.test.Probe.absent()"), 1);
    EXPECT_EQ(log.Count("no method com.glintpop.test.Probe.echo(int)"), 1);
    EXPECT_EQ(log.Count("Probe.notStatic() is not static"), 1);
    EXPECT_EQ(log.Count("Probe.something() answers neither"), 1);
    EXPECT_EQ(Call("echo", {"still here"s}).AsText(), "still here");
}

TEST_F(JniBridge, InstancesAreMadeWithTheConstructorWithoutArguments) {
    CaughtLog log;
    EXPECT_TRUE(bridge->CreateInstance(kProbe));
    EXPECT_FALSE(bridge->CreateInstance("com.glintpop.test.NoDefaultConstructor"));
    EXPECT_EQ(bridge->LastFailure(), HostFailure::MissingMethod);
    EXPECT_FALSE(bridge->CreateInstance("com.glintpop.test.FailingConstructor"));
    EXPECT_EQ(bridge->LastFailure(), HostFailure::Threw);
    EXPECT_EQ(log.Count("UnsupportedOperationException: not here"), 1);
}

TEST_F(JniBridge, MessagesFromManyJavaThreadsArriveWholeInEachThreadsOrder) {
    constexpr int kThreads = 8, kEach = 2000;
    Call("sendFromThreads", {kThreads, kEach});
    const auto messages = bridge->DrainMessages();
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(kThreads * kEach));
    std::string filler;
    for (int i = 0; i < 64; ++i) filler += "星";
    std::map<std::string, int> next;
    for (const auto& m : messages) {
        const int thread = std::stoi(m.objectName.substr(1));
        EXPECT_EQ(m.method, "count");
        ASSERT_EQ(m.text, std::to_string(thread) + ":" + std::to_string(next[m.objectName]) + ":" + filler);
        ++next[m.objectName];
    }
    EXPECT_EQ(next.size(), static_cast<std::size_t>(kThreads));
}

TEST_F(JniBridge, MessagesWithNoBridgeAreDroppedNotCrashed) {
    CaughtLog log;
    {
        JniHostBridge second;  // takes the messages while it lives, then lets go
    }
    bridge->CallStatic(kProbe, "sendBack", {"GameRoot"s, "Wakeup"s, ""s});
    EXPECT_TRUE(bridge->DrainMessages().empty());
    EXPECT_EQ(log.Count("came with no game to take it"), 1);
}

// Android: the JVM loads the game's library and calls JNI_OnLoad, which adopts that JVM.
extern "C" jint JNI_OnLoad(JavaVM* vm, void*);
TEST_F(JniBridge, TheLibrarysOnLoadAdoptsTheJvmItIsLoadedInto) {
    JavaVM* vm = CurrentVm().vm;
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(CurrentVm().vm, vm);
    JniHostBridge loaded;
    EXPECT_EQ(loaded.CallStatic(kProbe, "echo", {"载入"s}).AsText(), "载入");
    loaded.CallStatic(kProbe, "sendBack", {"GameRoot"s, "Wakeup"s, "x"s});
    EXPECT_EQ(loaded.DrainMessages().size(), 1u);
}

}  // namespace
}  // namespace plat::jni
