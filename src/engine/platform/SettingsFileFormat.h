#pragma once

#include "engine/platform/SettingsMap.h"

#include <string>
#include <string_view>

namespace engine {

// The settings file is UTF-8 text, one line per setting, each line ending in "\n":
//
//   velmora-settings<TAB>1                  first line: format name and version
//   <key><TAB><type><TAB><value>            one per setting, keys in sorted order
//   #end<TAB><number of settings>           last line
//
// <type> is "b" (value "true" or "false"), "i" (a signed 32-bit decimal) or "s" (any text). Keys and
// string values escape backslash, tab, line feed and carriage return as \\, \t, \n and \r, so a
// field never holds a raw tab or line break. The closing line tells a complete file from a cut one.
struct DecodedSettings {
    SettingsMap values;  // every setting that could be read
    bool intact = false; // false when anything in the text was damaged, cut or foreign
};

std::string encodeSettings(const SettingsMap& values);
DecodedSettings decodeSettings(std::string_view text);

} // namespace engine
