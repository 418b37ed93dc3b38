// The native side of the host class cn.lornaby.toolkit.FunctionLibrary. The host must call these on
// the thread that runs the game's frames: the messages they post change scenes and forms at once.

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/jni/JniHostBridge.h"
#include "engine/jni/JniLocalRef.h"
#include "engine/platform/HostBridge.h"

#include <jni.h>
#include <memory>

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kHostClass = "cn/lornaby/toolkit/FunctionLibrary";

void post(velmora::MessageType type) {
    velmora::MessageDispatcher::getInstance()->dispatch(type, nullptr, 0);
}

// The loader that defined the host class, or null. Kept by the bridge so that the game's calls find
// the host class from any thread, also from one attached from native code, where FindClass would
// only search the system class path.
jobject hostClassLoader(JNIEnv& env) {
    engine::JniLocalRef<jclass> hostClass(env, env.FindClass(kHostClass));
    if (!hostClass) {
        env.ExceptionClear();
        return nullptr;
    }
    engine::JniLocalRef<jclass> classClass(env, env.GetObjectClass(hostClass.get()));
    const jmethodID getClassLoader =
        env.GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!getClassLoader) {
        env.ExceptionClear();
        return nullptr;
    }
    jobject loader = env.CallObjectMethod(hostClass.get(), getClassLoader);
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        return nullptr;
    }
    return loader;
}

} // namespace

extern "C" {

// Runs when a Java host loads the library: from then on the game reaches the host through this VM.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        return JNI_ERR;
    }
    engine::JniLocalRef<jobject> loader(*env, hostClassLoader(*env));
    engine::HostBridge::setInstance(std::make_unique<engine::JniHostBridge>(*vm, loader.get()));
    return kJniVersion;
}

// The player watched the rewarded video to the end.
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward(JNIEnv*, jclass) {
    post(velmora::MSG_VIDEO_REWARD);
}

// The rewarded video was closed early or failed.
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward(JNIEnv*, jclass) {
    post(velmora::MSG_VIDEO_REWARD_CANCELLED);
}

// Part of the host's interface that the game does not use; the call is accepted and ignored.
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_remoteUseNewDrop(JNIEnv*, jclass) {}

} // extern "C"
