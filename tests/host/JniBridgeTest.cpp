// The bridge against a real JVM: status codes and vibrations reach the Java host, a missing or
// broken host costs nothing and leaves no exception, and the two natives reach the game on the
// engine thread, at once from that thread and on the next frame from any other, and never once
// the engine they were bound to has shut down, even while a Java thread keeps calling.
#include "host/jni/JniBridge.h"
#include "flow/Host.h"
#include "flow/LSAdHandler.h"
#include "host/jni/JniHost.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

// Starts one Java VM inside the test process, loads the bridge library into it and drives calls
// both ways. Outgoing calls end in a Java test host that records them as text, which takeCalls()
// fetches for comparison. Incoming natives either act at once or wait for stage.frame(), depending
// on whether the calling thread is the known engine thread, and Answers records what arrived and
// on which thread. The VM, its loaded classes and the bridge's static state outlast a single test,
// so tests set or clear the parts they depend on.
constexpr const char* kTestHost = "org/snackbar/hosttest/TestHost";
constexpr const char* kHelper = "org/snackbar/hosttest/JniTestHelper";

// Shared by all tests in the process. It also tells startVm() whether a VM has already been
// created.
JavaVM* gVm = nullptr;

// One VM per process (a JNI rule). -Xcheck:jni makes any JNI call with an exception pending fatal.
JNIEnv* startVm() {
    JNIEnv* env = nullptr;
    if (gVm) {
        // A JNIEnv belongs to one thread, so it is asked for again instead of being kept from the
        // first start.
        gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        return env;
    }
    std::string classPath = std::string("-Djava.class.path=") + SNACKBAR_HOST_TEST_JAR;
    std::string hostClass = std::string("-Dsnackbar.hostClass=") + kTestHost;
    std::string nativeClass = "-Dsnackbar.nativeClass=org.snackbar.hosttest.JniTestHelper";
    // The VM options hold bare pointers into these strings, so the array must stay alive until
    // JNI_CreateJavaVM returns.
    std::string flags[] = {classPath,
                           hostClass,
                           nativeClass,
                           "-Xcheck:jni",
                           "-Xrs",
                           "-XX:+UseSerialGC",
                           "-XX:TieredStopAtLevel=1"};
    std::vector<JavaVMOption> options;
    // Iterates by reference: a copy would die at the end of each round and leave its option
    // pointing at freed text.
    for (std::string& flag : flags)
        options.push_back({flag.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;

    // Loading the library as an app does runs JNI_OnLoad with the properties above.
    jclass system = env->FindClass("java/lang/System");
    jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(SNACKBAR_JNI_LIBRARY);
    env->CallStaticVoidMethod(system, load, path);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        return nullptr;
    }
    // This code was not called from Java, so no returning Java frame frees the local references;
    // they are released by hand.
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(system);
    return env;
}

// The "delayMessage" codes, and whether each arrived on the engine (test) thread.
struct Answers {
    // The listener captures this, so an Answers object must not be copied or moved, and no such
    // event may be dispatched after it goes out of scope.
    Answers() {
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kDelayMessageEvent, [this](EventCustom* e) {
                // The number is copied out during the callback, so nothing depends on how long the
                // event's data lives.
                codes.push_back(*static_cast<int*>(e->getUserData()));
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
            });
    }
    std::vector<int> codes;
    // Stays false after a single arrival on another thread. It is also true when nothing has
    // arrived, so tests check codes beside it.
    bool onMainThread = true;
    std::thread::id mainThread = std::this_thread::get_id();
};

// The VM and ways to call into it; no engine of its own.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = startVm();
        ASSERT_NE(env, nullptr) << "the JVM did not start or the bridge did not load";
    }
    void TearDown() override { Host::setCurrent(nullptr); }

    // The variable arguments must match the JNI signature in number and type, as nothing checks
    // them here; callers therefore pass jint or jboolean values explicitly. A Java exception
    // counts as a test failure.
    void callStatic(const char* className, const char* name, const char* signature, ...) {
        jclass cls = env->FindClass(className);
        ASSERT_NE(cls, nullptr) << className;
        jmethodID id = env->GetStaticMethodID(cls, name, signature);
        ASSERT_NE(id, nullptr) << name;
        va_list args;
        va_start(args, signature);
        env->CallStaticVoidMethodV(cls, id, args);
        va_end(args);
        EXPECT_FALSE(env->ExceptionCheck()) << name;
        env->DeleteLocalRef(cls);
    }

    long long callStaticLong(const char* className, const char* name) {
        jclass cls = env->FindClass(className);
        jmethodID id = cls ? env->GetStaticMethodID(cls, name, "()J") : nullptr;
        if (!id) {
            ADD_FAILURE() << className << "." << name;
            return 0;
        }
        jlong value = env->CallStaticLongMethod(cls, id);
        EXPECT_FALSE(env->ExceptionCheck()) << name;
        env->DeleteLocalRef(cls);
        return static_cast<long long>(value);
    }

    std::string takeCalls() {
        jclass cls = env->FindClass(kTestHost);
        jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
        if (env->ExceptionCheck() || !text) {
            env->ExceptionDescribe();
            ADD_FAILURE() << "takeCalls failed";
            return {};
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // Copied before the release, because the characters belong to the VM and are invalid
        // afterwards.
        std::string out = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return out;
    }

    JNIEnv* env = nullptr;
};

class JniBridgeTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        stage.run(Scene::create());
    }

    Stage stage;
};

} // namespace

TEST_F(JniBridgeTest, StatusCodesAndVibrationReachTheJavaHost) {
    ASSERT_EQ(JniBridge::javaVm(), gVm);
    ASSERT_NE(JniBridge::host(), nullptr);
    EXPECT_EQ(JniBridge::host()->className(), kTestHost) << "taken from the system property";
    ASSERT_TRUE(JniBridge::installHost());
    EXPECT_EQ(Host::current(), JniBridge::host());
    // Discards whatever was recorded earlier, so the exact comparison below sees this test's calls
    // alone.
    takeCalls();

    LSAdHandler::callAndroidFunction(101);
    LSAdHandler::callAndroidFunction(10002);
    LSAdHandler::vibrateJNI(500);
    LSAdHandler::cancelVibrate();
    // The duration crosses as a 64-bit long.
    JniBridge::host()->vibrate(5'000'000'000LL);
    EXPECT_EQ(takeCalls(), "status 101;status 10002;vibrate 500;cancelVibrate;vibrate 5000000000;");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniBridgeTest, MissingOrThrowingHostIsHarmless) {
    struct Case {
        const char* className;
        const char* logged;
        size_t lines;
    };
    // Each case makes 2 rounds of 3 calls. A missing class is logged once in all, a class without
    // the methods once per method, 3 lines, and a host that throws on every call, 6 lines. The
    // last name is written with dots, so both spellings have to work.
    const Case cases[] = {
        {"org/snackbar/hosttest/NoSuchHost", "class org/snackbar/hosttest/NoSuchHost not found", 1},
        {"java/lang/Object", "not found", 3},
        {"org.snackbar.hosttest.ThrowingHost", "threw", 6},
    };
    for (const Case& c : cases) {
        // The line counts are per case, so the previous case's lines have to go first.
        stage.log().clear();
        JniHost host(gVm, c.className);
        for (int round = 0; round < 2; ++round) {
            host.playerStatus(101);
            EXPECT_FALSE(env->ExceptionCheck()) << c.className;
            host.vibrate(500);
            EXPECT_FALSE(env->ExceptionCheck()) << c.className;
            host.cancelVibrate();
            EXPECT_FALSE(env->ExceptionCheck()) << c.className;
        }
        EXPECT_EQ(stage.log().count(c.logged), c.lines) << c.className;
    }
    // The VM is still fine for the real host.
    JniHost good(gVm, kTestHost);
    takeCalls();
    good.playerStatus(7);
    EXPECT_EQ(takeCalls(), "status 7;");
}

TEST_F(JniBridgeTest, NativesOnTheEngineThreadActAtOnce) {
    Answers answers;
    // Until the bridge is bound to this engine, a native does nothing.
    callStatic(kHelper, "delayMessage", "(I)V", jint{100});
    stage.frame();
    EXPECT_TRUE(answers.codes.empty());

    ASSERT_TRUE(JniBridge::installHost());
    // While the engine thread is unknown, even a call from it waits for the next frame.
    JniBridge::setEngineThread(std::thread::id{});
    callStatic(kHelper, "delayMessage", "(I)V", jint{101});
    EXPECT_TRUE(answers.codes.empty());
    stage.frame();
    EXPECT_EQ(answers.codes, std::vector<int>{101});

    // Again for the same engine: the thread is known again, the calls still arrive once.
    JniBridge::installHost();
    answers.codes.clear();
    callStatic(kHelper, "delayMessage", "(I)V", jint{703});
    EXPECT_EQ(answers.codes, std::vector<int>{703});
    EXPECT_TRUE(answers.onMainThread);

    callStatic(kHelper, "exitGame", "()V");
    EXPECT_FALSE(stage.director()->isEnded());
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
}

TEST_F(JniBridgeTest, CallsFromAnotherJavaThreadWaitForTheEngineFrame) {
    ASSERT_TRUE(JniBridge::installHost());
    Answers answers;
    callStatic(kTestHost, "setAnswering", "(Z)V", jboolean{JNI_TRUE});
    LSAdHandler::callAndroidFunction(802);
    // Switched off again because the setting is static in the Java class and would carry over into
    // later tests.
    callStatic(kTestHost, "setAnswering", "(Z)V", jboolean{JNI_FALSE});
    EXPECT_EQ(takeCalls(), "status 802;");
    EXPECT_TRUE(answers.codes.empty()) << "the answer came on the host's thread: not run there";
    stage.frame();
    EXPECT_EQ(answers.codes, std::vector<int>{802});
    EXPECT_TRUE(answers.onMainThread);

    // The request comes from another Java thread, so it needs one frame more than the direct
    // exitGame call.
    callStatic(kHelper, "exitFromThread", "()V");
    stage.frame();
    EXPECT_FALSE(stage.director()->isEnded()) << "the end is asked in this frame, and applied in the next";
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
}

TEST_F(JniBridgeTest, NativeClassMissingOrWithoutTheNatives) {
    // Both failures have to be reported by the return value with no exception left pending, since
    // under -Xcheck:jni the next JNI call would otherwise be fatal.
    EXPECT_FALSE(JniBridge::registerNatives(env, "org/snackbar/hosttest/NoSuchHelper"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(JniBridge::registerNatives(env, "org.snackbar.hosttest.ThrowingHost"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(stage.log().count("NoSuchHelper not found"), 1u);
    EXPECT_EQ(stage.log().count("ThrowingHost does not declare"), 1u);
    // The failed attempts must not keep the real class from registering, even though it was
    // already bound when the library was loaded.
    EXPECT_TRUE(JniBridge::registerNatives(env, kHelper));
}

TEST_F(JvmTest, CallsRacingTheShutDownAreSafeAndThenDoNothing) {
    using namespace std::chrono_literals;
    callStatic(kHelper, "startCalling", "(I)V", jint{7});
    for (int round = 0; round < 20; ++round) {
        Stage stage;
        stage.run(Scene::create());
        ASSERT_TRUE(JniBridge::installHost());
        Answers answers;
        for (int i = 0; i < 2000 && answers.codes.empty(); ++i) {
            std::this_thread::sleep_for(100us);
            stage.frame();
        }
        EXPECT_FALSE(answers.codes.empty()) << "round " << round << ": the calls reach a bound engine";
        EXPECT_TRUE(answers.onMainThread);
        // The stage, and with it the director, goes here while the Java thread keeps calling.
    }

    // A new engine the bridge was not bound to hears nothing of the calls still coming.
    Stage after;
    after.run(Scene::create());
    Answers answers;
    long long before = callStaticLong(kHelper, "callsSoFar");
    for (int i = 0; i < 2000 && callStaticLong(kHelper, "callsSoFar") < before + 100; ++i)
        std::this_thread::sleep_for(100us);
    after.step(0.1f);
    EXPECT_GT(callStaticLong(kHelper, "stopCalling"), before);
    EXPECT_TRUE(answers.codes.empty()) << "a call after shut-down does nothing";
}
