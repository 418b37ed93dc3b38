/*
 * Feeds descriptor texts to MethodDescriptor::parse and checks that supported ones give the
 * expected parameter list and result kind, while the others give an empty optional.
 */
#include "engine/platform/MethodDescriptor.h"

#include <gtest/gtest.h>

namespace {

using engine::HostType;
using engine::MethodDescriptor;

TEST(MethodDescriptor, ParsesTheKindsTheBridgeCarries) {
    const struct {
        const char* text;
        MethodDescriptor expected;
    } cases[] = {
        {"()V", {{}, HostType::Void}},
        {"()Z", {{}, HostType::Boolean}},
        {"(I)V", {{HostType::Int}, HostType::Void}},
        {"(II)V", {{HostType::Int, HostType::Int}, HostType::Void}},
        {"(Ljava/lang/String;ZI)I", {{HostType::String, HostType::Boolean, HostType::Int}, HostType::Int}},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {{HostType::String, HostType::String, HostType::String}, HostType::Void}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MethodDescriptor::parse(c.text), c.expected) << c.text;
    }
}

TEST(MethodDescriptor, RejectsWhatItCannotCarryOrIsMalformed) {
    // Two sorts share this table: malformed text such as "(I", and well-formed JNI types that are
    // refused, such as long in "(J)V". Strings pass as parameters but not as results, and
    // "StringBuilder" guards against matching "java/lang/String" as a mere prefix.
    const char* cases[] = {
        "",
        "V",
        "(I",
        "I)V",
        "()",
        "()VV",
        "(V)V",
        "(J)V",
        "(F)V",
        "([I)V",
        "()[I",
        "(Ljava/lang/Object;)V",
        "()Ljava/lang/String;",
        "(Ljava/lang/String)V",
        "(Ljava/lang/StringBuilder;)V",
        "(II)",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(MethodDescriptor::parse(text).has_value()) << text;
    }
}

} // namespace
