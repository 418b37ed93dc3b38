/*
 * Starts one Java VM for the whole test process and offers small JNI helpers on top of it. The
 * first request for the VM creates it and thereby attaches the calling thread; later requests
 * reuse it. The helpers look up classes, build separate class loaders and fetch the host's
 * recorded calls, and they turn a pending Java exception into a test failure. Object references
 * they return are local ones that the caller releases.
 */
#include "TestJavaVm.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The VM handles SIGSEGV itself and keeps its memory until exit; the same options the ctest
// environment sets, for runs of this binary outside ctest.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace jvmtest {

namespace {

JavaVM* startJavaVm() {
    // Has to stay alive until the VM is created, because the options hold only a pointer to its
    // characters.
    std::string classPath =
        std::string("-Djava.class.path=") + VELMORA_JAVA_CLASSES + ":" + VELMORA_JAVA_SUPPORT_CLASSES;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // Leaves SIGINT, SIGTERM and SIGQUIT to the test runner.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    // An option this VM does not know makes the start fail instead of being skipped silently.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK) {
        ADD_FAILURE() << "cannot start the Java VM";
        // Without a VM no test here could run, and returning would hand out a null pointer.
        std::abort();
    }
    return vm;
}

} // namespace

JavaVM& testJavaVm() {
    // Created on first use and never destroyed, since a process cannot start a second VM after the
    // first.
    static JavaVM* vm = startJavaVm();
    return *vm;
}

JNIEnv& testJniEnv() {
    void* env = nullptr;
    // Only looks the environment up and does not attach the thread, so a worker thread that was
    // never attached must not call this. Tests that need its state ask GetEnv directly.
    if (testJavaVm().GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        ADD_FAILURE() << "this thread is not attached to the Java VM";
        std::abort();
    }
    return *static_cast<JNIEnv*>(env);
}

void expectNoJavaException(JNIEnv& env) {
    if (env.ExceptionCheck()) {
        env.ExceptionDescribe();
        // Cleared after printing, so that later JNI calls on this thread are allowed again.
        env.ExceptionClear();
        ADD_FAILURE() << "a Java exception is pending";
    }
}

// Takes the name with slashes and returns null, with a test failure, if the class is not found.
jclass findClass(JNIEnv& env, const char* name) {
    jclass found = env.FindClass(name);
    expectNoJavaException(env);
    return found;
}

jobject isolatedClassLoader(JNIEnv& env, const char* directory) {
    jclass loaders = findClass(env, "velmora/testing/Loaders");
    if (!loaders) {
        return nullptr;
    }
    const jmethodID isolated =
        env.GetStaticMethodID(loaders, "isolated", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    jstring path = env.NewStringUTF(directory);
    jobject loader = env.CallStaticObjectMethod(loaders, isolated, path);
    expectNoJavaException(env);
    env.DeleteLocalRef(path);
    env.DeleteLocalRef(loaders);
    return loader;
}

// Unlike FindClass, a class loader expects dots in the name: "cn.lornaby.toolkit.FunctionLibrary".
jclass loadClass(JNIEnv& env, jobject loader, const char* dottedName) {
    jclass loaderClass = env.GetObjectClass(loader);
    const jmethodID load = env.GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env.NewStringUTF(dottedName);
    auto loaded = static_cast<jclass>(env.CallObjectMethod(loader, load, name));
    expectNoJavaException(env);
    env.DeleteLocalRef(name);
    env.DeleteLocalRef(loaderClass);
    return loaded;
}

std::vector<std::string> takeCalls(JNIEnv& env, jclass hostClass) {
    const jmethodID take = env.GetStaticMethodID(hostClass, "takeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env.CallStaticObjectMethod(hostClass, take));
    expectNoJavaException(env);
    std::vector<std::string> lines;
    // A null array, left by a failed call, gives an empty list.
    for (jsize i = 0; calls && i < env.GetArrayLength(calls); ++i) {
        auto line = static_cast<jstring>(env.GetObjectArrayElement(calls, i));
        const char* text = env.GetStringUTFChars(line, nullptr);
        lines.emplace_back(text);
        env.ReleaseStringUTFChars(line, text);
        // Released in each round, so that a long record does not pile up local references.
        env.DeleteLocalRef(line);
    }
    env.DeleteLocalRef(calls);
    return lines;
}

} // namespace jvmtest
