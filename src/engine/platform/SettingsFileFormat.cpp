/*
 * Converts settings to and from a line-based text: a header, one line per setting with key, type
 * letter and value separated by tabs, and a closing line with the number of settings. Escaping
 * keeps raw tabs and line breaks out of keys and strings, so splitting on them is unambiguous.
 * Decoding keeps each setting line it can read and reports the text as not intact on a fault, so
 * the caller receives what could be recovered along with the verdict.
 */
#include "engine/platform/SettingsFileFormat.h"

#include <charconv>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kHeader = "velmora-settings\t1";
constexpr std::string_view kTrailer = "#end";

// The backslash is escaped as well, otherwise a stored backslash followed by t would read back as
// a tab.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is malformed.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

template <typename Int>
std::optional<Int> parseInteger(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops early and is refused, and 2147483648 is out
    // of range for std::int32_t.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // The rest after the last tab is a field even when empty, so a line with two tabs gives three
    // fields.
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<SettingValue> parseValue(std::string_view type, std::string_view text) {
    if (type == "b") {
        if (text == "true" || text == "false") {
            return SettingValue(text == "true");
        }
    } else if (type == "i") {
        if (auto number = parseInteger<std::int32_t>(text)) {
            return SettingValue(*number);
        }
    } else if (type == "s") {
        if (auto string = unescape(text)) {
            return SettingValue(std::move(*string));
        }
    }
    return std::nullopt;
}

// Reads one setting line into `values`; false when the line is not a well-formed setting.
bool readSetting(std::string_view line, SettingsMap& values) {
    const auto fields = splitFields(line);
    if (fields.size() != 3) {
        return false;
    }
    auto key = unescape(fields[0]);
    auto value = parseValue(fields[1], fields[2]);
    if (!key || key->empty() || !value) {
        return false;
    }
    // For a repeated key the later line wins, yet decodeSettings counts both lines.
    values.insert_or_assign(std::move(*key), std::move(*value));
    return true;
}

// A setting has three fields and the closing line two, so a setting whose key is #end is not
// mistaken for it. A count that differs from the setting lines read, as after a lost line, makes
// the test fail.
bool isTrailer(std::string_view line, std::size_t expectedCount) {
    const auto fields = splitFields(line);
    return fields.size() == 2 && fields[0] == kTrailer &&
           parseInteger<std::size_t>(fields[1]) == std::optional<std::size_t>(expectedCount);
}

} // namespace

std::string encodeSettings(const SettingsMap& values) {
    std::string out;
    out += kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        appendEscaped(out, key);
        if (const bool* flag = std::get_if<bool>(&value)) {
            out += "\tb\t";
            out += *flag ? "true" : "false";
        } else if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
            out += "\ti\t";
            out += std::to_string(*number);
        } else {
            out += "\ts\t";
            appendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    out += kTrailer;
    out += '\t';
    out += std::to_string(values.size());
    out += '\n';
    return out;
}

DecodedSettings decodeSettings(std::string_view text) {
    DecodedSettings decoded;
    bool damaged = false;
    bool headerSeen = false;
    bool trailerSeen = false;
    std::size_t settingLines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            damaged = true; // a cut last line is never trusted
            break;
        }
        const std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        if (!headerSeen) {
            headerSeen = true;
            if (line == kHeader) {
                continue;
            }
            // The line is still tried as a setting below, so a file that lost its header line
            // keeps its first setting.
            damaged = true;
        }
        // A closing line with the wrong count falls through to readSetting, which refuses its two
        // fields, and the text then counts as damaged.
        if (!trailerSeen && isTrailer(line, settingLines)) {
            trailerSeen = true;
            continue;
        }
        // Anything after the closing line is damage too, but settings found there are still kept.
        damaged = damaged || trailerSeen;
        if (readSetting(line, decoded.values)) {
            ++settingLines;
        } else {
            damaged = true;
        }
    }
    // Empty text never enters the loop and is not intact, as no header was seen.
    decoded.intact = headerSeen && trailerSeen && !damaged;
    return decoded;
}

} // namespace engine
