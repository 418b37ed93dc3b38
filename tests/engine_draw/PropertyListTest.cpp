/*
 * Checks the property list parser on a document with many kinds of value, on missing keys and
 * mismatched kinds, on numbers too large for an integer, and on input it has to refuse. Parsing
 * answers an optional that is empty when the document is rejected. Values are then read through
 * accessors that take a fallback.
 */
#include "engine/draw/PropertyList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>fog</string>
    <key>count</key><integer>42</integer>
    <key>speed</key><real>-12.5</real>
    <key>numericText</key><string>3.25</string>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>blob</key><data>
        SGVs
        bG8=
    </data>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>list</key>
    <array>
        <integer>1</integer>
        <dict><key>inner</key><string>x</string></dict>
        <array/>
    </array>
    <key>empty</key><string></string>
</dict>
</plist>)";

TEST(PropertyListTest, ReadsEveryKindOfValue) {
    const std::optional<PropertyList> document = PropertyList::parse(kDocument);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->isDictionary());
    const PropertyList& d = *document;
    EXPECT_EQ(d["name"].asString(), "fog");
    EXPECT_TRUE(d["count"].isInteger());
    EXPECT_EQ(d["count"].asInt(), 42);
    EXPECT_DOUBLE_EQ(d["speed"].asDouble(), -12.5);
    EXPECT_FLOAT_EQ(d["numericText"].asFloat(), 3.25f);
    EXPECT_TRUE(d["on"].asBool());
    // The fallback is true, so false can only come from the stored value.
    EXPECT_FALSE(d["off"].asBool(true));
    // The base64 text is split over two indented lines, so the white space inside it has to be
    // skipped.
    EXPECT_EQ(d["blob"].asData(), (PropertyList::Data{'H', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(d["when"].asString(), "2024-01-02T03:04:05Z");
    ASSERT_EQ(d["list"].asArray().size(), 3u);
    EXPECT_EQ(d["list"].asArray()[0].asInt(), 1);
    EXPECT_EQ(d["list"].asArray()[1]["inner"].asString(), "x");
    EXPECT_TRUE(d["list"].asArray()[2].isArray());
    EXPECT_TRUE(d["empty"].isString());
    EXPECT_EQ(d["empty"].asString("fallback"), "");
}

TEST(PropertyListTest, MissingKeysAndWrongKindsAnswerTheFallback) {
    const PropertyList d = *PropertyList::parse(kDocument);
    EXPECT_FALSE(d.contains("nothing"));
    EXPECT_TRUE(d["nothing"].isNull());
    // A missing key answers a null value that can itself be indexed, so a whole path needs just
    // one fallback at its end.
    EXPECT_EQ(d["nothing"]["deeper"].asInt(7), 7);
    EXPECT_EQ(d["name"].asInt(5), 5);         // not a number
    EXPECT_TRUE(d["name"].asArray().empty()); // not an array
    EXPECT_EQ(d["count"].asString(), "42");
    EXPECT_EQ(d["list"].asDouble(1.5), 1.5);
    EXPECT_EQ(d["count"].find("x"), nullptr);
}

TEST(PropertyListTest, IntegersBeyondSixtyFourBitsAnswerTheFallbackAsIntegers) {
    // Each of these parses, but none fits a signed 64-bit integer, whose limit is about 9.22e18.
    // Casting such a double unchecked would be undefined behaviour.
    for (const char* text :
         {"99999999999999999999", "-99999999999999999999", "1e30", "-1e30", "nan", "inf"}) {
        const std::optional<PropertyList> value =
            PropertyList::parse(std::string("<plist><integer>") + text + "</integer></plist>");
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(value->asInt(7), 7) << text;
    }
    const PropertyList huge = *PropertyList::parse("<plist><integer>1e30</integer></plist>");
    EXPECT_DOUBLE_EQ(huge.asDouble(), 1e30);
    // The largest integer has to survive exactly; a trip through double would round it up by one,
    // out of range.
    EXPECT_EQ(PropertyList::parse("<plist><integer>9223372036854775807</integer></plist>")->asInt(),
              INT64_MAX);
    // Fractions are cut towards zero, so the result is not -13.
    EXPECT_EQ(PropertyList::parse("<plist><integer>-12.9</integer></plist>")->asInt(), -12);
}

TEST(PropertyListTest, RejectsDocumentsThatAreNotPropertyLists) {
    // After the empty and non-XML text come a key without a value, a string where a key belongs,
    // an unknown element and a dictionary left open.
    for (const char* text : {"", "not xml at all", "<plist><dict><key>a</key></dict></plist>",
                             "<plist><dict><string>no key</string><string>v</string></dict></plist>",
                             "<plist><unknown/></plist>", "<plist><dict><key>a</key><string>x</string>"}) {
        EXPECT_FALSE(PropertyList::parse(text)) << text;
    }
    EXPECT_FALSE(PropertyList::loadFile("/nonexistent/file.plist"));
}

// The 5000 nested arrays are well formed, yet the parser has to refuse them and return; unbounded
// recursion could exhaust the stack.
TEST(PropertyListTest, SurvivesDeepNesting) {
    std::string text = "<plist>";
    for (int i = 0; i < 5000; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < 5000; ++i) {
        text += "</array>";
    }
    text += "</plist>";
    EXPECT_FALSE(PropertyList::parse(text));
}

} // namespace
} // namespace engine
