#pragma once

#include <jni.h>
#include <string>
#include <vector>

namespace jvmtest {

// The Java VM of this test process, started on first use with the recording host class on its class
// path and JNI checking on. A process can start only one VM, so it is kept until the process ends.
JavaVM& testJavaVm();
// The calling thread's environment; the thread that started the VM stays attached.
JNIEnv& testJniEnv();

// Fails the current test (and clears it) when a Java exception is pending.
void expectNoJavaException(JNIEnv& env);

jclass findClass(JNIEnv& env, const char* name);
// A class loader that sees only the classes in `directory`, and a class loaded through it.
jobject isolatedClassLoader(JNIEnv& env, const char* directory);
jclass loadClass(JNIEnv& env, jobject loader, const char* dottedName);

// Calls the static `String[] takeCalls()` of a recording host class.
std::vector<std::string> takeCalls(JNIEnv& env, jclass hostClass);

} // namespace jvmtest
