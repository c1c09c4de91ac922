// The phone's host: status codes and vibration become calls of static methods of the host's
// Java class, "callBackPlayerStatus" (I)V, "vibrate" (J)V and "cancelVibrate" ()V. A class or
// method that cannot be found, or a method that throws, makes the call do nothing: one log line
// the first time, and no Java exception is left pending. Call from the engine thread.
#pragma once

#include "flow/Host.h"

#include <jni.h>

#include <string>

class JniHost : public Host {
public:
    // `className` in JNI form ("org/snackbar/game/SnackbarActivity"); dots are taken as slashes.
    // The class is looked up at once, so make the host where the app's class loader is in reach
    // (JNI_OnLoad); a class not found then is looked up again at each call.
    JniHost(JavaVM* vm, std::string className);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    void playerStatus(int code) override;
    void vibrate(long long ms) override;
    void cancelVibrate() override;

    const std::string& className() const { return mClassName; }

private:
    struct Method {
        const char* name;
        const char* signature;
        jmethodID id = nullptr;
        bool missingLogged = false;
    };
    // The calling thread's environment, attaching it as a daemon when the VM does not know it.
    JNIEnv* env() const;
    jclass hostClass(JNIEnv* env);
    jmethodID find(JNIEnv* env, Method& method);
    // Clears a pending exception; true when there was one.
    bool clearException(JNIEnv* env, const char* what);

    JavaVM* mVm = nullptr;
    std::string mClassName;
    // A global reference, dropped with the host.
    jclass mClass = nullptr;
    bool mClassMissingLogged = false;
    Method mStatus{"callBackPlayerStatus", "(I)V"};
    Method mVibrate{"vibrate", "(J)V"};
    Method mCancel{"cancelVibrate", "()V"};
};
