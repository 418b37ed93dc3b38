#pragma once

#include "engine/platform/HostBridge.h"

#include <jni.h>
#include <string_view>

namespace engine {

// Host calls into a Java VM: the host class is found by name, its static method by name and
// descriptor, and called with ints, booleans and strings converted to Java values. Every local
// reference made for a call is deleted before it returns, and any Java exception is cleared and
// reported, so a failed call leaves the VM as it found it.
//
// The bridge must be destroyed before the VM is.
class JniHostBridge : public HostBridge {
public:
    // `classLoader`, when given, is the java.lang.ClassLoader that resolves host classes. Without
    // one, FindClass resolves them with the loader it picks for the calling thread, which for a
    // thread that has no Java frames (attached from native code) is the system class loader.
    explicit JniHostBridge(JavaVM& vm, jobject classLoader = nullptr);
    ~JniHostBridge() override;

protected:
    std::optional<HostResult> invoke(const HostMethod& method, const MethodDescriptor& descriptor,
                                     std::span<const HostArgument> arguments) override;

private:
    jclass findClass(JNIEnv& env, std::string_view className, std::string& failure) const;
    std::optional<HostResult> callStatic(JNIEnv& env, const HostMethod& method, jclass hostClass,
                                         jmethodID methodId, const MethodDescriptor& descriptor,
                                         std::span<const HostArgument> arguments);

    JavaVM& vm_;
    jobject classLoader_ = nullptr; // a global reference
    jmethodID loadClass_ = nullptr;
};

} // namespace engine
