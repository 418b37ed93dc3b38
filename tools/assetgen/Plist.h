#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace assetgen {

// A property-list value; dictionaries keep their insertion order so files read in a stable way.
class PlistValue {
public:
    using Dict = std::vector<std::pair<std::string, PlistValue>>;
    using Array = std::vector<PlistValue>;

    PlistValue() : value_(std::string()) {}
    PlistValue(const char* text) : value_(std::string(text)) {}
    PlistValue(std::string text) : value_(std::move(text)) {}
    PlistValue(int number) : value_(number) {}
    PlistValue(double number) : value_(number) {}
    PlistValue(bool flag) : value_(flag) {}
    PlistValue(Dict dict) : value_(std::make_shared<Dict>(std::move(dict))) {}
    PlistValue(Array array) : value_(std::make_shared<Array>(std::move(array))) {}

    // Writes a complete XML property-list document.
    std::string document() const;

private:
    void write(std::string& out, int depth) const;

    std::variant<std::string, int, double, bool, std::shared_ptr<Dict>, std::shared_ptr<Array>> value_;
};

// Shortest decimal text that reads back to the same double ("0.5", "120", "-1").
std::string formatNumber(double value);

} // namespace assetgen
