/*
 * Turns a PlistValue tree into an XML property list. document() writes the header and hands the
 * root to write(), which calls itself for nested values and appends to one shared string. Text and
 * keys pass through escaped(), doubles through formatNumber().
 */
#include "Plist.h"

#include <charconv>
#include <cmath>

namespace assetgen {
namespace {

// Reads only the input, so the & of an entity it has just added is not escaped again. Quotes need
// no change in element text.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}

} // namespace

std::string formatNumber(double value) {
    // Catches -0.0 too, which to_chars would print as -0.
    if (value == 0)
        return "0";
    char buffer[32];
    // Without a precision, to_chars picks the shorter of plain and exponent form, so 100000 gives
    // 1e+05. No double needs more than 24 characters, so the buffer is large enough.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PlistValue::document() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    write(out, 0);
    out += "</plist>\n";
    return out;
}

void PlistValue::write(std::string& out, int depth) const {
    indent(out, depth);
    if (auto* text = std::get_if<std::string>(&value_)) {
        out += "<string>" + escaped(*text) + "</string>\n";
    } else if (auto* integer = std::get_if<int>(&value_)) {
        out += "<integer>" + std::to_string(*integer) + "</integer>\n";
    } else if (auto* real = std::get_if<double>(&value_)) {
        out += "<real>" + formatNumber(*real) + "</real>\n";
    } else if (auto* flag = std::get_if<bool>(&value_)) {
        out += *flag ? "<true/>\n" : "<false/>\n";
    } else if (auto* dict = std::get_if<std::shared_ptr<Dict>>(&value_)) {
        out += "<dict>\n";
        for (const auto& [key, value] : **dict) {
            // The key and its value share one depth, a level below the dict.
            indent(out, depth + 1);
            out += "<key>" + escaped(key) + "</key>\n";
            value.write(out, depth + 1);
        }
        indent(out, depth);
        out += "</dict>\n";
    } else if (auto* array = std::get_if<std::shared_ptr<Array>>(&value_)) {
        out += "<array>\n";
        for (const PlistValue& value : **array)
            value.write(out, depth + 1);
        indent(out, depth);
        out += "</array>\n";
    }
}

} // namespace assetgen
