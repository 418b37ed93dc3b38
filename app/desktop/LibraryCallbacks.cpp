#include "LibraryCallbacks.h"

#include <jni.h>

// Exported by the game library for the host class cn.lornaby.toolkit.FunctionLibrary. Neither
// reads its JNI arguments, so a host without a Java VM passes none.
extern "C" {
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward(JNIEnv*, jclass);
}

namespace velmora::desktop {

void callOnGetVideoReward() {
    Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward(nullptr, nullptr);
}

void callOnCancelVideoReward() {
    Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward(nullptr, nullptr);
}

AdSimulator::RewardCallbacks libraryRewardCallbacks() {
    return {callOnGetVideoReward, callOnCancelVideoReward};
}

} // namespace velmora::desktop
