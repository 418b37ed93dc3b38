/*
 * Gives the host tests two helpers: one reads a file back as lines, the other stands in for the
 * dialogs, answers them from a preset value and keeps a record that a test can check afterwards.
 */
#pragma once

#include "Dialogs.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace velmora::desktop::test {

// A file that cannot be opened gives an empty list, the same as an empty file.
inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Dialogs that the test answers; each one shown is recorded with the thread it was shown on.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string title;
        std::string text;
        bool question = false;
        std::thread::id thread;
    };

    void inform(const std::string& title, const std::string& text) override {
        shown.push_back({title, text, false, std::this_thread::get_id()});
    }
    // The answer is whatever accept holds at the moment of the call, so a test that declines sets
    // it to false beforehand.
    bool choose(const std::string& title, const std::string& text, const std::string&,
                const std::string&) override {
        shown.push_back({title, text, true, std::this_thread::get_id()});
        return accept;
    }

    bool accept = true;
    std::vector<Shown> shown;
};

} // namespace velmora::desktop::test
