#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A value of an XML property list: dictionary, array, string, integer, real, boolean or data
// (dates are kept as their text). Lookups on the wrong kind answer the given default, so readers
// of hand-edited files never have to check every step.
class PropertyList {
public:
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList, std::less<>>;
    using Data = std::vector<std::uint8_t>;

    PropertyList() = default;
    PropertyList(std::string value) : value_(std::move(value)) {}
    PropertyList(const char* value) : value_(std::string(value)) {}
    PropertyList(int value) : value_(std::int64_t{value}) {}
    PropertyList(std::int64_t value) : value_(value) {}
    PropertyList(double value) : value_(value) {}
    PropertyList(bool value) : value_(value) {}
    PropertyList(Data value) : value_(std::move(value)) {}
    PropertyList(Array value) : value_(std::make_shared<Array>(std::move(value))) {}
    PropertyList(Dictionary value) : value_(std::make_shared<Dictionary>(std::move(value))) {}

    // The top value of the document, or nothing when the text is not a well-formed property list.
    static std::optional<PropertyList> parse(std::string_view xml);
    // `path` is an asset path (relative to the resource root) or an absolute one.
    static std::optional<PropertyList> loadFile(const std::string& path);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isReal() const { return std::holds_alternative<double>(value_); }
    bool isBoolean() const { return std::holds_alternative<bool>(value_); }
    bool isData() const { return std::holds_alternative<Data>(value_); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(value_); }
    bool isDictionary() const { return std::holds_alternative<std::shared_ptr<Dictionary>>(value_); }

    // Numbers convert between integer, real, boolean and numeric strings.
    std::string asString(std::string_view fallback = {}) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    bool asBool(bool fallback = false) const;
    const Data& asData() const;

    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    // Member of a dictionary; null when absent or when this is not a dictionary.
    const PropertyList* find(std::string_view key) const;
    const PropertyList& operator[](std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

private:
    // Containers are shared so that copying a parsed document is cheap; values are never mutated.
    std::variant<std::monostate, std::string, std::int64_t, double, bool, Data, std::shared_ptr<Array>,
                 std::shared_ptr<Dictionary>>
        value_;
};

} // namespace engine
