#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by whoever created them;
// RefPtr adopts or retains it. The last release deletes the object.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ == 0) {
            delete this;
        }
    }
    std::uint32_t referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    std::uint32_t refCount_ = 1;
};

} // namespace engine
