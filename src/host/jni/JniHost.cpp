// Calls into the Java host. Method ids are kept once found; they stay valid while the class,
// held by a global reference, is loaded.
#include "host/jni/JniHost.h"

#include "engine/core/Log.h"

#include <algorithm>

// Turns each host request into a static Java call by one path: env() supplies the thread's
// environment, find() resolves the method, and clearException() removes whatever the call threw.
// The class and method ids are cached after their first successful lookup. A step that fails ends
// the request without an error to the caller.
JniHost::JniHost(JavaVM* vm, std::string className) : mVm(vm), mClassName(std::move(className)) {
    std::replace(mClassName.begin(), mClassName.end(), '.', '/');
    if (JNIEnv* e = env()) hostClass(e);
}

JniHost::~JniHost() {
    if (!mClass || !mVm) return;
    // Only a thread the VM already knows may drop the reference; at process end there may be none.
    JNIEnv* e = nullptr;
    if (mVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_OK && e) e->DeleteGlobalRef(mClass);
}

JNIEnv* JniHost::env() const {
    if (!mVm) return nullptr;
    JNIEnv* e = nullptr;
    jint got = mVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED &&
        mVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
        return nullptr;
    // After any other GetEnv() error this is null, and the callers give up.
    return e;
}

bool JniHost::clearException(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return false;
    // Few JNI calls are allowed while an exception is pending, so it is cleared before anything
    // else happens.
    e->ExceptionClear();
    if (what) eng::log("host: %s.%s threw", mClassName.c_str(), what);
    return true;
}

jclass JniHost::hostClass(JNIEnv* e) {
    if (mClass) return mClass;
    jclass local = e->FindClass(mClassName.c_str());
    // The exception test comes first because a failed FindClass() returns null and also leaves an
    // exception to clear.
    if (clearException(e, nullptr) || !local) {
        if (!mClassMissingLogged) eng::log("host: class %s not found", mClassName.c_str());
        mClassMissingLogged = true;
        return nullptr;
    }
    // FindClass() gives a local reference, which ends with the native call; only a global one may
    // be kept.
    mClass = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    return mClass;
}

jmethodID JniHost::find(JNIEnv* e, Method& method) {
    if (method.id) return method.id;
    jclass cls = hostClass(e);
    // A missing class leaves missingLogged unset, so the method is still looked up once the class
    // is found.
    if (!cls || method.missingLogged) return nullptr;
    method.id = e->GetStaticMethodID(cls, method.name, method.signature);
    if (clearException(e, nullptr) || !method.id) {
        method.id = nullptr;
        method.missingLogged = true;
        eng::log("host: %s.%s%s not found", mClassName.c_str(), method.name, method.signature);
    }
    return method.id;
}

void JniHost::playerStatus(int code) {
    JNIEnv* e = env();
    if (!e) return;
    if (jmethodID id = find(e, mStatus)) {
        e->CallStaticVoidMethod(mClass, id, static_cast<jint>(code));
        clearException(e, mStatus.name);
    }
}

void JniHost::vibrate(long long ms) {
    JNIEnv* e = env();
    if (!e) return;
    if (jmethodID id = find(e, mVibrate)) {
        // The variadic call checks no types, so the cast must match the J in the signature.
        e->CallStaticVoidMethod(mClass, id, static_cast<jlong>(ms));
        clearException(e, mVibrate.name);
    }
}

void JniHost::cancelVibrate() {
    JNIEnv* e = env();
    if (!e) return;
    if (jmethodID id = find(e, mCancel)) {
        e->CallStaticVoidMethod(mClass, id);
        clearException(e, mCancel.name);
    }
}
