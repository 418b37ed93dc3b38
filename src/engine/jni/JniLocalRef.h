#pragma once

#include <jni.h>
#include <utility>

namespace engine {

// Owns one JNI local reference and deletes it when it goes, so that calls made from a native
// thread (whose local references are otherwise never freed) do not pile them up.
template <typename T>
class JniLocalRef {
public:
    JniLocalRef(JNIEnv& env, T ref) : env_(&env), ref_(ref) {}
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    JniLocalRef& operator=(JniLocalRef&& other) noexcept {
        std::swap(env_, other.env_);
        std::swap(ref_, other.ref_);
        return *this;
    }
    ~JniLocalRef() {
        if (ref_) {
            env_->DeleteLocalRef(ref_);
        }
    }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

} // namespace engine
