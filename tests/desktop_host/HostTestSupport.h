#pragma once

#include "Dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace velmora::desktop::test {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-host-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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
    bool choose(const std::string& title, const std::string& text, const std::string&,
                const std::string&) override {
        shown.push_back({title, text, true, std::this_thread::get_id()});
        return accept;
    }

    bool accept = true;
    std::vector<Shown> shown;
};

} // namespace velmora::desktop::test
