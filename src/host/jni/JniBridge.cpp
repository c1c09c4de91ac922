// JNI_OnLoad and the two native methods. The host is asked to call the natives on the engine
// thread; a call from another thread is still handed over to the next frame rather than run on
// a thread the game's code does not expect. Foreign threads touch only the hand-off below, never
// the director, so a call racing the engine's shut-down cannot reach freed engine state.
#include "host/jni/JniBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "flow/LSAdHandler.h"
#include "host/jni/JniHost.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

JavaVM* gVm = nullptr;
// Lives for the whole run, like the VM.
JniHost* gHost = nullptr;
// Written by the engine thread, read by whichever Java thread calls in.
std::atomic<std::thread::id> gEngineThread{};

std::string systemProperty(JNIEnv* env, const char* name) {
    std::string out;
    jclass system = env->FindClass("java/lang/System");
    jmethodID get =
        system ? env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;")
               : nullptr;
    jstring key = get ? env->NewStringUTF(name) : nullptr;
    auto value = key ? static_cast<jstring>(env->CallStaticObjectMethod(system, get, key)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        value = nullptr;
    }
    if (value) {
        if (const char* chars = env->GetStringUTFChars(value, nullptr)) {
            out = chars;
            env->ReleaseStringUTFChars(value, chars);
        }
        env->DeleteLocalRef(value);
    }
    if (key) env->DeleteLocalRef(key);
    if (system) env->DeleteLocalRef(system);
    return out;
}

std::string classSetting(JNIEnv* env, const char* property, const char* fallback) {
    std::string name = systemProperty(env, property);
    if (name.empty()) name = fallback;
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// Calls waiting for the engine thread. Open from installHost() until the director it was bound
// to is destroyed; a closed hand-off drops calls. Never freed: Java threads may call in while the
// process exits.
struct HandOff {
    std::mutex mutex;
    bool open = false;
    std::vector<std::function<void()>> waiting;
    // Engine thread only: swapped with `waiting` so a frame's drain reuses both buffers.
    std::vector<std::function<void()>> running;
};

HandOff& handOff() {
    static HandOff* state = new HandOff();
    return *state;
}

// Rides in the director's frame-end hook, so it dies with the director and closes the hand-off
// then, on the engine thread, whatever the program that ends the engine knows of the bridge.
struct CloseOnDestroy {
    CloseOnDestroy() = default;
    CloseOnDestroy(const CloseOnDestroy&) = delete;
    CloseOnDestroy& operator=(const CloseOnDestroy&) = delete;
    ~CloseOnDestroy() {
        HandOff& h = handOff();
        std::lock_guard<std::mutex> lock(h.mutex);
        h.open = false;
        h.waiting.clear();
    }
};

void runWaitingCalls() {
    HandOff& h = handOff();
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        if (h.waiting.empty()) return;
        h.running.swap(h.waiting);
    }
    for (std::function<void()>& fn : h.running)
        fn();
    h.running.clear();
}

void openHandOff() {
    HandOff& h = handOff();
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        if (h.open) return;
        h.open = true;
        h.waiting.clear();
    }
    auto closer = std::make_shared<CloseOnDestroy>();
    eng::Director::getInstance()->addFrameEndHook([closer] { runWaitingCalls(); });
}

void runOnEngineThread(std::function<void()> fn) {
    HandOff& h = handOff();
    std::unique_lock<std::mutex> lock(h.mutex);
    // No engine bound (start-up or after shut-down): nothing could act on the call. Logging is
    // left out because the log belongs to the engine thread.
    if (!h.open) return;
    if (!JniBridge::onEngineThread()) {
        h.waiting.push_back(std::move(fn));
        return;
    }
    // The call may end in another native call, which takes the lock again.
    lock.unlock();
    fn();
}

void JNICALL nativeExitGame(JNIEnv*, jclass) {
    runOnEngineThread([] { exitGame(); });
}

void JNICALL nativeDelayMessage(JNIEnv*, jclass, jint n) {
    int code = static_cast<int>(n);
    runOnEngineThread([code] { delayMessage(code); });
}

} // namespace

jint JniBridge::onLoad(JavaVM* vm) {
    gVm = vm;
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env)
        return JNI_VERSION_1_6;
    registerNatives(env, classSetting(env, kNativeClassProperty, kDefaultNativeClass));
    if (!gHost) gHost = new JniHost(vm, classSetting(env, kHostClassProperty, kDefaultHostClass));
    return JNI_VERSION_1_6;
}

JavaVM* JniBridge::javaVm() {
    return gVm;
}
JniHost* JniBridge::host() {
    return gHost;
}

bool JniBridge::registerNatives(JNIEnv* env, const std::string& className) {
    std::string name = className;
    std::replace(name.begin(), name.end(), '.', '/');
    jclass cls = env->FindClass(name.c_str());
    if (env->ExceptionCheck() || !cls) {
        env->ExceptionClear();
        eng::log("host: native class %s not found", name.c_str());
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>("exitGame"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeExitGame)},
        {const_cast<char*>("delayMessage"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&nativeDelayMessage)},
    };
    jint result = env->RegisterNatives(cls, methods, 2);
    env->DeleteLocalRef(cls);
    if (env->ExceptionCheck() || result != JNI_OK) {
        env->ExceptionClear();
        eng::log("host: %s does not declare the native exitGame()V and delayMessage(I)V", name.c_str());
        return false;
    }
    return true;
}

bool JniBridge::installHost() {
    setEngineThread(std::this_thread::get_id());
    openHandOff();
    if (!gHost) return false;
    Host::setCurrent(gHost);
    return true;
}

void JniBridge::setEngineThread(std::thread::id id) {
    gEngineThread.store(id);
}

bool JniBridge::onEngineThread() {
    return gEngineThread.load() == std::this_thread::get_id();
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return JniBridge::onLoad(vm);
}
