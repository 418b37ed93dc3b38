/*
 * Records a game's start conditions and outside input to a file, or plays such a file back and
 * checks that it ends the same. forRecording or forReplay builds the session, and hooks then ties
 * it to the engine with an observer for recording or a feed for replay. atEnd stores or compares
 * the frame count and final state; finish must come after it, because it adds the settings digest
 * and then writes the record or reports the result.
 */
#include "RecordSession.h"

#include "LibraryCallbacks.h"
#include "RunningGame.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "shell/UserData.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace velmora::desktop {

namespace {

constexpr const char* kRewardAnswer = "reward";
constexpr const char* kCancelAnswer = "cancel";

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::filesystem::path settingsFile(const std::filesystem::path& dataDir) {
    return dataDir / engine::SettingsStore::kFileName;
}

// A last line with or without a line end gives the same list, so "a\nb" and "a\nb\n" both become
// two lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Gives the recorded day at every call, so a replay that runs past midnight sees no change of
// date.
class FixedDateClock : public LocalDateClock {
public:
    explicit FixedDateClock(CalendarDate date) : date_(date) {}
    CalendarDate today() const override { return date_; }

private:
    CalendarDate date_;
};

std::string describe(const std::optional<GameState>& state) {
    if (!state) {
        return "no game on screen";
    }
    return state->mode + " score " + std::to_string(state->score) + ", board " + state->board + ", tray " +
           state->tray;
}

} // namespace

// Hands the record's events over at their frames.
class RecordSession::Feed : public engine::InputFeed {
public:
    explicit Feed(const GameRecord& record) : record_(record) {}

    // Delivers what is due before the next frame: an event with frame 5 goes in once five frames
    // have run. Events must be in frame order, since the loop stops at the first later one; those
    // of the same frame keep their recorded order.
    void beforeFrame(engine::OutsideInput& input) override {
        const std::uint64_t framesRun = engine::Director::getInstance().getFrameIndex();
        while (next_ < record_.events.size() && record_.events[next_].frame <= framesRun) {
            input.deliver(record_.events[next_++]);
        }
    }
    // Both conditions count, because a game may run on for many frames after its last event.
    bool finished() const override {
        return next_ == record_.events.size() &&
               engine::Director::getInstance().getFrameIndex() >= record_.endFrame;
    }

private:
    // Refers to the session's own record_, so the session must outlive the feed and stay at one
    // address.
    const GameRecord& record_;
    std::size_t next_ = 0;
};

RecordSession::RecordSession(GameRecord record, bool replay, std::filesystem::path file)
    : record_(std::move(record)), replay_(replay), file_(std::move(file)) {
    if (replay_) {
        feed_ = std::make_unique<Feed>(record_);
    }
}

// Defined here because destroying feed_ needs the complete Feed type, which only this file has.
RecordSession::~RecordSession() = default;

// Reads the settings file as it is now, so call it before the game can change that file. Without a
// file, settingsLines stays empty.
std::unique_ptr<RecordSession> RecordSession::forRecording(const DesktopOptions& options,
                                                           std::uint32_t seed) {
    GameRecord record;
    record.seed = seed;
    record.firstRand = firstRandFor(seed);
    record.window = options.window;
    record.ads = options.ads;
    record.mode = options.mode;
    record.date = LocalDateClock().today();
    if (auto settings = readFile(settingsFile(options.dataDir))) {
        record.settingsLines = linesOf(*settings);
    }
    return std::unique_ptr<RecordSession>(new RecordSession(std::move(record), false, options.record));
}

std::variant<std::unique_ptr<RecordSession>, std::string>
RecordSession::forReplay(const std::filesystem::path& file) {
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        return "cannot read " + file.string();
    }
    auto read = readRecord(*text);
    if (auto* why = std::get_if<std::string>(&read)) {
        return file.string() + ": " + *why;
    }
    GameRecord& record = std::get<GameRecord>(read);
    if (firstRandFor(record.seed) != record.firstRand) {
        return file.string() + ": the record was made with another random generator (another C library), "
                               "so it would not play the same here";
    }
    return std::unique_ptr<RecordSession>(new RecordSession(std::move(record), true, file));
}

// Returns an empty string on success, otherwise the reason. With no recorded lines it creates no
// settings file.
std::string RecordSession::prepareReplayDirectory(const std::filesystem::path& dataDir) const {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path settings = settingsFile(dataDir);
    if (std::filesystem::exists(settings, error)) {
        return settings.string() + " exists; a replay starts from the record's own settings, so give it "
                                   "a --data-dir without a settings file";
    }
    if (record_.settingsLines.empty()) {
        return {};
    }
    std::string text;
    for (const std::string& line : record_.settingsLines) {
        text += line + "\n";
    }
    if (!engine::replaceFileAtomically(settings, text)) {
        return "cannot write " + settings.string();
    }
    return {};
}

void RecordSession::fixTheDate() const {
    UserData::getInstance()->setDateClock(std::make_unique<FixedDateClock>(record_.date));
}

// The callbacks capture this, so the session must outlive the hooks it hands out.
engine::InputHooks RecordSession::hooks() {
    engine::InputHooks hooks;
    if (replay_) {
        hooks.feed = feed_.get();
    } else {
        hooks.observer = [this](const engine::InputEvent& event) { record_.events.push_back(event); };
    }
    hooks.connect = [this](engine::OutsideInput& input) { connect(input); };
    hooks.atEnd = [this] { atEnd(); };
    return hooks;
}

void RecordSession::connect(engine::OutsideInput& input) {
    input_ = &input;
    // rewardCallbacks passes these same two names to hostAnswer, so both places must keep using
    // the shared constants.
    input.setHostAnswer(kRewardAnswer, callOnGetVideoReward);
    input.setHostAnswer(kCancelAnswer, callOnCancelVideoReward);
}

AdSimulator::RewardCallbacks RecordSession::rewardCallbacks() {
    if (replay_) {
        // The record says how each video ended.
        return {[] {}, [] {}};
    }
    // Capturing the bare pointer is enough, as both names are string literals that last for the
    // whole program.
    auto answer = [this](const char* name) {
        return [this, name] {
            // input_ is null before connect and after atEnd; an answer that arrives then is
            // dropped.
            if (input_) {
                input_->hostAnswer(name);
            }
        };
    };
    return {answer(kRewardAnswer), answer(kCancelAnswer)};
}

void RecordSession::atEnd() {
    input_ = nullptr;
    const std::uint64_t frames = engine::Director::getInstance().getFrameIndex();
    const std::optional<GameState> state = readRunningGame();
    if (!replay_) {
        record_.endFrame = frames;
        record_.finalState = state;
        return;
    }
    // An early stop is reported before the states are compared, since they would differ for that
    // reason alone. A replay closed at frame 450 of 600 gives "stopped after 450 of 600 frames".
    if (frames != record_.endFrame || !feed_->finished()) {
        mismatch_ = "the replay stopped after " + std::to_string(frames) + " of " +
                    std::to_string(record_.endFrame) + " frames";
    } else if (state != record_.finalState) {
        mismatch_ = "the replay ended otherwise than recorded:\n  recorded: " + describe(record_.finalState) +
                    "\n  replayed: " + describe(state);
    }
}

// Returns 0 on success and 1 on a mismatch or failed write. The game must have written its
// settings by now, because the digest is taken from the file; a missing file counts as an empty
// one.
int RecordSession::finish(const std::filesystem::path& dataDir) {
    const std::uint64_t digest = fnv1a(readFile(settingsFile(dataDir)).value_or(std::string()));
    if (replay_) {
        // Checked only when atEnd found nothing, so the earlier reason is not replaced.
        if (mismatch_.empty() && digest != record_.settingsDigest) {
            mismatch_ = "the replay left another settings file than the recorded game";
        }
        if (!mismatch_.empty()) {
            std::cerr << "velmora: " << file_.string() << ": " << mismatch_ << "\n";
            return 1;
        }
        std::cout << "replayed " << file_.string() << ": " << describe(record_.finalState) << "\n";
        return 0;
    }
    record_.settingsDigest = digest;
    // The record is written here and not in atEnd because it must contain the digest.
    if (!engine::replaceFileAtomically(file_, writeRecord(record_))) {
        std::cerr << "velmora: cannot write the record " << file_.string() << "\n";
        return 1;
    }
    return 0;
}

} // namespace velmora::desktop
