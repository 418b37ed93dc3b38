#include "engine/jni/JniStrings.h"

#include "TestJavaVm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Java strings are made from their UTF-16 units directly, so that only the way back is tested.
TEST(JniStringsTest, JavaStringsComeBackAsUtf8WithLoneSurrogatesReplaced) {
    JNIEnv& env = jvmtest::testJniEnv();
    const struct {
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {u"plain", "plain"},
        {u"", ""},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"\u20ac\uffff", "\xe2\x82\xac\xef\xbf\xbf"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        {u"x\U0010FFFFy", "x\xf4\x8f\xbf\xbfy"},
        {{0xD83D}, "\xef\xbf\xbd"}, // a high surrogate at the end
        {{0xDE00, 'A'},
         "\xef\xbf\xbd"
         "A"}, // a low one alone
        {{0xD83D, 'A'},
         "\xef\xbf\xbd"
         "A"},                                          // a high one not followed by a low one
        {{0xDE00, 0xD83D}, "\xef\xbf\xbd\xef\xbf\xbd"}, // a pair in the wrong order
        {{0xD83D, 0xD83D, 0xDE00}, "\xef\xbf\xbd\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        const jstring string =
            env.NewString(reinterpret_cast<const jchar*>(c.units.data()), static_cast<jsize>(c.units.size()));
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(engine::toUtf8(env, string), c.utf8) << c.utf8;
        env.DeleteLocalRef(string);
    }
    EXPECT_EQ(engine::toUtf8(env, nullptr), "");
}

} // namespace
