#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Strong pointer to a Ref-counted object. `adopt` takes over the creator's reference;
// constructing from a raw pointer retains it.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    template <typename U>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.leak()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    static RefPtr adopt(T* object) {
        RefPtr ptr;
        ptr.object_ = object;
        return ptr;
    }

    void reset() {
        if (T* object = std::exchange(object_, nullptr)) {
            object->release();
        }
    }
    // Gives up ownership without releasing; the caller now holds the reference.
    T* leak() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    T* object_ = nullptr;
};

// Two-phase creation: construct, run init(args...), return null (destroying the object) when
// init fails.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <typename T, typename... InitArgs>
RefPtr<T> createInitialised(InitArgs&&... args) {
    auto object = RefPtr<T>::adopt(new T());
    if (!object->init(std::forward<InitArgs>(args)...)) {
        return nullptr;
    }
    return object;
}

} // namespace engine
