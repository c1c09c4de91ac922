// The library's side of the Java host: JNI_OnLoad keeps the VM, registers the two native
// methods (exitGame, delayMessage) on the host's helper class and makes the JniHost. The class
// names are settings, read as Java system properties when the library loads, so no Java package
// is baked into a symbol name.
#pragma once

#include <jni.h>

#include <string>
#include <thread>

class JniHost;

class JniBridge {
public:
    // The class whose static methods receive status codes and vibration.
    static constexpr const char* kDefaultHostClass = "org/snackbar/game/SnackbarActivity";
    // The class that declares `static native void exitGame()` and `static native void delayMessage(int)`.
    static constexpr const char* kDefaultNativeClass = "org/snackbar/game/JniTestHelper";
    // System properties that replace the defaults; dotted or slashed names both work.
    static constexpr const char* kHostClassProperty = "snackbar.hostClass";
    static constexpr const char* kNativeClassProperty = "snackbar.nativeClass";

    // What JNI_OnLoad does; an embedder that made the VM itself may call it instead. Returns the
    // JNI version the library needs.
    static jint onLoad(JavaVM* vm);
    static JavaVM* javaVm();
    // The host made by onLoad; null before.
    static JniHost* host();

    // Binds the natives to `className`. A class that is missing or does not declare them logs one
    // line, leaves no pending exception and returns false.
    static bool registerNatives(JNIEnv* env, const std::string& className);

    // Makes host() the game's current host, marks the calling thread as the engine's and binds
    // the natives to the running director. Call on the engine thread when the game starts;
    // calling again for the same director changes nothing more. False when the library was not
    // loaded. Natives called before it, or after the bound director is destroyed, do nothing.
    static bool installHost();
    // Native calls made on the engine thread act at once; calls from any other Java thread (or
    // while the engine thread is unknown) run on the engine thread at the end of its next frame.
    static void setEngineThread(std::thread::id id);
    static bool onEngineThread();
};
