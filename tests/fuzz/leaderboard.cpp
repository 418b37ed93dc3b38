#include "Leaderboard.h"

#include "FuzzInput.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// One directory for the whole run, under the system's temporary directory, removed at exit.
class RunDirectory {
public:
    RunDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~RunDirectory() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& directory() {
    static const RunDirectory run;
    return run.path();
}

} // namespace

// The desktop leaderboard file, read and shown. (Writing it back syncs to disk, which would slow every
// run down to a few hundred a second for no more coverage of the reader.)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::desktop::Leaderboard;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory(), error)) {
        std::filesystem::remove(entry.path(), error);
    }
    std::ofstream(directory() / std::string(Leaderboard::kFileName), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Leaderboard board(directory(), [] { return std::chrono::system_clock::time_point{}; });
    (void)board.describe();
    for (int mode = 1; mode <= 3; ++mode) {
        (void)board.top(mode);
    }
    return 0;
}
