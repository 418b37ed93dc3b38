/*
 * Reads a whole fixture file untranslated, in binary mode; one that cannot be opened gives an
 * empty string.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace engine::testing_fx {

inline std::string readTestData(const std::string& name) {
    std::ifstream in(std::string(VELMORA_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace engine::testing_fx
