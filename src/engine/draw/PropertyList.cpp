/*
 * Reads XML property lists into nested values and converts them on lookup. After tinyxml2 has
 * parsed the text, readValue() picks a kind by tag name and recurses through readDictionary() and
 * readArray(); one element it rejects makes the whole parse answer nothing. The accessors are
 * lenient instead: a kind they cannot convert gives the fallback or a shared empty value, so
 * lookups can be chained.
 */
#include "engine/draw/PropertyList.h"

#include "engine/platform/FileAccess.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <tinyxml2.h>

namespace engine {

namespace {

// The shortest text that reads back as the same number. Not std::to_chars: the C++ library of the
// browser build has no floating-point form of it.
std::string shortestText(double value) {
    char buffer[32];
    // 0.25 first gives 0.2, which reads back differently, then 0.25, which matches. Seventeen
    // significant digits are enough for every finite double, so the loop needs no failure case.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

// Deep documents are not property lists anyone writes; the limit keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 64;

// One static instance, so that operator[] can return a reference that stays valid after the call.
const PropertyList& nullValue() {
    static const PropertyList null;
    return null;
}

// Reads the longest number at the start and ignores what follows: "12px" gives 12, while "px" or
// blank text gives nothing.
std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) {
        return std::nullopt;
    }
    return value;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Collects six bits per digit and emits a byte as soon as eight are waiting. "TQ==" brings 19 and
// 16, twelve bits in all: the top eight make the byte 77 and the last four are dropped. Bits
// already emitted may shift out of the unsigned buffer without harm.
PropertyList::Data decodeBase64(std::string_view text) {
    PropertyList::Data out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int digit = base64Digit(c);
        if (digit < 0) {
            continue; // whitespace, padding
        }
        buffer = (buffer << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Declared ahead because containers and values call each other.
std::optional<PropertyList> readValue(const tinyxml2::XMLElement& element, int depth);

// Children must alternate between a key and its value. Any other element in a key's place, or a
// last key without a value, rejects the dictionary.
std::optional<PropertyList> readDictionary(const tinyxml2::XMLElement& element, int depth) {
    PropertyList::Dictionary dictionary;
    const tinyxml2::XMLElement* child = element.FirstChildElement();
    while (child) {
        if (std::string_view(child->Name()) != "key") {
            return std::nullopt;
        }
        const char* key = child->GetText();
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (!valueElement) {
            return std::nullopt;
        }
        std::optional<PropertyList> value = readValue(*valueElement, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        // A repeated key keeps its last value.
        dictionary.insert_or_assign(key ? key : "", std::move(*value));
        child = valueElement->NextSiblingElement();
    }
    return PropertyList(std::move(dictionary));
}

std::optional<PropertyList> readArray(const tinyxml2::XMLElement& element, int depth) {
    PropertyList::Array array;
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        std::optional<PropertyList> value = readValue(*child, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        array.push_back(std::move(*value));
    }
    return PropertyList(std::move(array));
}

std::optional<PropertyList> readValue(const tinyxml2::XMLElement& element, int depth) {
    // The root has depth 0 and each container adds one; going too deep fails the whole parse
    // rather than cutting the tree short.
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    const std::string_view name = element.Name();
    const char* rawText = element.GetText();
    const std::string_view text = rawText ? rawText : "";
    if (name == "dict") {
        return readDictionary(element, depth);
    }
    if (name == "array") {
        return readArray(element, depth);
    }
    if (name == "string" || name == "date") {
        return PropertyList(std::string(text));
    }
    if (name == "integer") {
        const std::optional<double> number = parseNumber(text);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars keeps all 64 bits exact but must consume the whole text. Text it cannot
        // finish, such as "12.5" or "+7", takes the route through double below and is truncated,
        // here to 12 and 7.
        if (error == std::errc() && end == text.data() + text.size()) {
            return PropertyList(value);
        }
        // Beyond the 64-bit range the number is kept as a real, so that asInt() answers its fallback.
        const double real = number.value_or(0);
        // The limits lie just inside the 64-bit range, so the cast below is defined. The negated
        // test also catches NaN, which fails both comparisons.
        if (!(real > -9.2e18 && real < 9.2e18)) {
            return PropertyList(real);
        }
        return PropertyList(static_cast<std::int64_t>(real));
    }
    if (name == "real") {
        return PropertyList(parseNumber(text).value_or(0.0));
    }
    if (name == "true") {
        return PropertyList(true);
    }
    if (name == "false") {
        return PropertyList(false);
    }
    if (name == "data") {
        return PropertyList(decodeBase64(text));
    }
    // An unknown tag is an error, not a null value, and so rejects the containers around it too.
    return std::nullopt;
}

} // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The plist wrapper is optional: a bare dict or array as root is read as well. Only the
    // wrapper's first child element counts.
    if (root && std::string_view(root->Name()) == "plist") {
        root = root->FirstChildElement();
    }
    if (!root) {
        return std::nullopt;
    }
    return readValue(*root, 0);
}

std::optional<PropertyList> PropertyList::loadFile(const std::string& path) {
    const std::string text = FileAccess::getInstance().readText(path);
    // Empty text answers nothing without being parsed.
    if (text.empty()) {
        return std::nullopt;
    }
    return parse(text);
}

// Booleans, data and containers are not turned into text; they give the fallback.
std::string PropertyList::asString(std::string_view fallback) const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&value_)) {
        return shortestText(*real);
    }
    return std::string(fallback);
}

std::int64_t PropertyList::asInt(std::int64_t fallback) const {
    // Integers return directly because a double would round large ones: 9007199254740993 would
    // come back as 9007199254740992.
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        return *integer;
    }
    const double value = asDouble(static_cast<double>(fallback));
    // Reals and numeric strings are cut towards zero, so "-2.7" gives -2. NaN and values too large
    // for the cast give the fallback.
    if (!(value > -9.2e18 && value < 9.2e18)) {
        return fallback;
    }
    return static_cast<std::int64_t>(value);
}

double PropertyList::asDouble(double fallback) const {
    if (const auto* real = std::get_if<double>(&value_)) {
        return *real;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        return static_cast<double>(*integer);
    }
    if (const auto* boolean = std::get_if<bool>(&value_)) {
        return *boolean ? 1.0 : 0.0;
    }
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return parseNumber(*text).value_or(fallback);
    }
    return fallback;
}

// The words are matched exactly, including case, before a string is tried as a number: "0" is
// false and "2" is true.
bool PropertyList::asBool(bool fallback) const {
    if (const auto* boolean = std::get_if<bool>(&value_)) {
        return *boolean;
    }
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (*text == "true" || *text == "YES") {
            return true;
        }
        if (*text == "false" || *text == "NO") {
            return false;
        }
    }
    if (isInteger() || isReal() || isString()) {
        // The fallback travels as 1 or 0, so a string that is neither a known word nor a number
        // still answers it.
        const double value = asDouble(fallback ? 1.0 : 0.0);
        return value != 0.0;
    }
    return fallback;
}

const PropertyList::Data& PropertyList::asData() const {
    static const Data empty;
    const auto* data = std::get_if<Data>(&value_);
    return data ? *data : empty;
}

const PropertyList::Array& PropertyList::asArray() const {
    static const Array empty;
    const auto* array = std::get_if<std::shared_ptr<Array>>(&value_);
    // The variant holds a shared pointer, hence the double dereference. The reference lasts only
    // while some copy of the value keeps the array alive.
    return array ? **array : empty;
}

const PropertyList::Dictionary& PropertyList::asDictionary() const {
    static const Dictionary empty;
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&value_);
    return dictionary ? **dictionary : empty;
}

// The pointer leads into the shared dictionary and is valid only as long as a copy of it exists.
const PropertyList* PropertyList::find(std::string_view key) const {
    const Dictionary& dictionary = asDictionary();
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

// A missing key gives the shared null value, on which a further lookup gives null again.
const PropertyList& PropertyList::operator[](std::string_view key) const {
    const PropertyList* value = find(key);
    return value ? *value : nullValue();
}

} // namespace engine
