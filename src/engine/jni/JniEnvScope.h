#pragma once

#include <jni.h>

namespace engine {

// The JNIEnv of the calling thread for the lifetime of the scope. A thread that is not attached to
// the VM yet is attached here and detached again when the scope ends, so no thread is left attached
// by the bridge.
class JniEnvScope {
public:
    explicit JniEnvScope(JavaVM& vm);
    JniEnvScope(const JniEnvScope&) = delete;
    JniEnvScope& operator=(const JniEnvScope&) = delete;
    ~JniEnvScope();

    // Null when the thread could not be attached.
    JNIEnv* env() const { return env_; }

private:
    JavaVM& vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

} // namespace engine
