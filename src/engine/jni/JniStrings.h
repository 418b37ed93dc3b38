#pragma once

#include <jni.h>
#include <string>
#include <string_view>

namespace engine {

// A new Java string from UTF-8 text. The text goes through UTF-16 rather than NewStringUTF, which
// expects the JVM's modified UTF-8 (no NUL bytes, no four-byte sequences) and may abort on anything
// else. Bytes that are not valid UTF-8 become U+FFFD. Null (with an exception pending) when the VM
// is out of memory.
jstring newJavaString(JNIEnv& env, std::string_view utf8);

// The text of a Java string as UTF-8; empty for null.
std::string toUtf8(JNIEnv& env, jstring string);

// Clears the pending exception and describes it ("java.lang.IllegalStateException: reason"); empty
// when none was pending.
std::string takeException(JNIEnv& env);

} // namespace engine
