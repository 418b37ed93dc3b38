/*
 * Borrows the calling thread's JNIEnv, attaching the thread only if it is detached, and undoes
 * only its own attachment, so an inner scope on the same thread never detaches an outer one.
 */
#include "engine/jni/JniEnvScope.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

} // namespace

JniEnvScope::JniEnvScope(JavaVM& vm) : vm_(vm) {
    void* env = nullptr;
    const jint state = vm_.GetEnv(&env, kJniVersion);
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    // Any other state, such as an unsupported version, leaves env_ null.
    if (state != JNI_EDETACHED) {
        return;
    }
    JavaVMAttachArgs arguments{kJniVersion, const_cast<char*>("velmora host bridge"), nullptr};
    if (vm_.AttachCurrentThread(&env, &arguments) == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        attachedHere_ = true;
    }
}

JniEnvScope::~JniEnvScope() {
    if (attachedHere_) {
        vm_.DetachCurrentThread();
    }
}

} // namespace engine
