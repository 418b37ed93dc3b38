/*
 * Runs a host call in one pass: invoke gets the thread's JNIEnv, resolves the class, looks up the
 * static method and hands over to callStatic, which converts the arguments, makes the call and
 * turns a Java exception into a report and an empty result. Class and method are looked up afresh
 * for each call; only the class loader and its loadClass id are kept, both set up in the
 * constructor. classLoader_ is non-null only when loadClass_ is too, so findClass tests just the
 * first.
 */
#include "engine/jni/JniHostBridge.h"

#include "engine/base/Log.h"
#include "engine/jni/JniEnvScope.h"
#include "engine/jni/JniLocalRef.h"
#include "engine/jni/JniStrings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

std::string withSeparator(std::string_view className, char from, char to) {
    std::string name(className);
    std::replace(name.begin(), name.end(), from, to);
    return name;
}

// Converts the arguments into `values`; the strings made for them are kept in `strings`.
bool toJavaValues(JNIEnv& env, std::span<const HostArgument> arguments, std::vector<jvalue>& values,
                  std::vector<JniLocalRef<jstring>>& strings) {
    // Elements are filled by index, so `values` must already hold at least arguments.size() of
    // them.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const HostArgument& argument = arguments[i];
        if (const bool* flag = std::get_if<bool>(&argument)) {
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        } else if (const int* number = std::get_if<int>(&argument)) {
            values[i].i = *number;
        } else {
            JniLocalRef<jstring> text(env, newJavaString(env, std::get<std::string_view>(argument)));
            if (!text) {
                return false;
            }
            // The jvalue holds a bare reference. Moving its owner into `strings` keeps that same
            // reference alive until the Java call is over; otherwise it would be deleted at the
            // end of this block.
            values[i].l = text.get();
            strings.push_back(std::move(text));
        }
    }
    return true;
}

} // namespace

JniHostBridge::JniHostBridge(JavaVM& vm, jobject classLoader) : vm_(vm) {
    if (!classLoader) {
        return;
    }
    JniEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) {
        return;
    }
    JniLocalRef<jclass> loaderClass(*env, env->FindClass("java/lang/ClassLoader"));
    if (!loaderClass || !env->IsInstanceOf(classLoader, loaderClass.get())) {
        // Clears what a failed FindClass leaves pending. classLoader_ stays null, which is what
        // makes findClass fall back to FindClass.
        takeException(*env);
        logWarning("host bridge: the given class loader is not a java.lang.ClassLoader; using FindClass");
        return;
    }
    loadClass_ = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (loadClass_) {
        // The caller's reference may be a local one, valid only in its own thread and native call,
        // so a global one is kept for later calls from other threads.
        classLoader_ = env->NewGlobalRef(classLoader);
    }
    takeException(*env);
}

JniHostBridge::~JniHostBridge() {
    if (!classLoader_) {
        return;
    }
    // The destroying thread need not be the one that built the bridge, and deleting a global
    // reference takes a JNIEnv of the current thread.
    JniEnvScope scope(vm_);
    if (JNIEnv* env = scope.env()) {
        env->DeleteGlobalRef(classLoader_);
    }
}

std::optional<HostResult> JniHostBridge::invoke(const HostMethod& method, const MethodDescriptor& descriptor,
                                                std::span<const HostArgument> arguments) {
    JniEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) {
        report(HostBridgeError::Kind::HostFailure, method, "this thread cannot attach to the Java VM");
        return std::nullopt;
    }
    std::string failure;
    // Owns the local reference that findClass returns. Being declared after `scope`, it is deleted
    // while the thread is still attached.
    JniLocalRef<jclass> hostClass(*env, findClass(*env, method.className, failure));
    if (!hostClass) {
        report(HostBridgeError::Kind::MissingClass, method, failure);
        return std::nullopt;
    }
    // JNI wants NUL-terminated strings, which a string_view does not promise, hence the copies.
    const std::string name(method.name);
    const std::string signature(method.descriptor);
    const jmethodID methodId = env->GetStaticMethodID(hostClass.get(), name.c_str(), signature.c_str());
    if (!methodId) {
        report(HostBridgeError::Kind::MissingMethod, method, takeException(*env));
        return std::nullopt;
    }
    return callStatic(*env, method, hostClass.get(), methodId, descriptor, arguments);
}

// Accepts a class name in either form: loadClass needs "com.example.Host", FindClass needs
// "com/example/Host". The result is a local reference the caller must delete; `failure` is written
// only when an exception was pending.
jclass JniHostBridge::findClass(JNIEnv& env, std::string_view className, std::string& failure) const {
    jclass found = nullptr;
    if (classLoader_) {
        JniLocalRef<jstring> name(env, newJavaString(env, withSeparator(className, '/', '.')));
        if (name) {
            found = static_cast<jclass>(env.CallObjectMethod(classLoader_, loadClass_, name.get()));
        }
    } else {
        found = env.FindClass(withSeparator(className, '.', '/').c_str());
    }
    if (env.ExceptionCheck()) {
        failure = takeException(env);
        if (found) {
            env.DeleteLocalRef(found);
        }
        return nullptr;
    }
    return found;
}

std::optional<HostResult> JniHostBridge::callStatic(JNIEnv& env, const HostMethod& method, jclass hostClass,
                                                    jmethodID methodId, const MethodDescriptor& descriptor,
                                                    std::span<const HostArgument> arguments) {
    // One spare element, so that a method without arguments still gets a valid array.
    std::vector<jvalue> values(arguments.size() + 1);
    std::vector<JniLocalRef<jstring>> strings;
    if (!toJavaValues(env, arguments, values, strings)) {
        report(HostBridgeError::Kind::HostFailure, method,
               "cannot make a Java string: " + takeException(env));
        return std::nullopt;
    }
    HostResult result;
    // The JNI function must match the method's Java return type, so the descriptor picks it.
    switch (descriptor.result) {
    case HostType::Boolean:
        result = env.CallStaticBooleanMethodA(hostClass, methodId, values.data()) != JNI_FALSE;
        break;
    case HostType::Int:
        result = static_cast<int>(env.CallStaticIntMethodA(hostClass, methodId, values.data()));
        break;
    case HostType::Void:
    case HostType::String:
        env.CallStaticVoidMethodA(hostClass, methodId, values.data());
        break;
    }
    // Must be checked before `result` is used, as the value returned by a call that threw means
    // nothing.
    if (env.ExceptionCheck()) {
        report(HostBridgeError::Kind::HostFailure, method, "threw " + takeException(env));
        return std::nullopt;
    }
    return result;
}

} // namespace engine
