#pragma once

#include "AdSimulator.h"
#include "DesktopOptions.h"
#include "GameRecord.h"
#include "engine/scene/OutsideInput.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace velmora::desktop {

// The recording or the replay of one desktop run. A recording takes every outside event as the
// engine gets it and writes the record when the run is over; a replay hands the record's events
// over at their frames, ignores the player, and checks at the end that the game came out as
// recorded. Host answers go through the engine's input door either way: recorded from the ad
// simulator, or taken from the record.
class RecordSession {
public:
    // Starts a record of a run with these options; `dataDir` holds the settings it starts from.
    static std::unique_ptr<RecordSession> forRecording(const DesktopOptions& options, std::uint32_t seed);
    // The record in `file`, or why it cannot be played.
    static std::variant<std::unique_ptr<RecordSession>, std::string>
    forReplay(const std::filesystem::path& file);

    ~RecordSession();

    bool isReplay() const { return replay_; }
    const GameRecord& record() const { return record_; }

    // Puts the record's starting settings file into an empty data directory; why not, if it cannot.
    std::string prepareReplayDirectory(const std::filesystem::path& dataDir) const;

    // The game's calendar stays on the recorded day, whatever the clock says.
    void fixTheDate() const;

    engine::InputHooks hooks();
    // How the ad simulator's answers reach the game.
    AdSimulator::RewardCallbacks rewardCallbacks();

    // After the run, with the settings file final: writes the record, or checks the replay.
    // Answers the exit status (0, or 1 when the record cannot be written or the replay came out
    // otherwise).
    int finish(const std::filesystem::path& dataDir);

private:
    class Feed;

    RecordSession(GameRecord record, bool replay, std::filesystem::path file);
    void connect(engine::OutsideInput& input);
    void atEnd();

    GameRecord record_;
    bool replay_;
    std::filesystem::path file_;
    std::unique_ptr<Feed> feed_;
    engine::OutsideInput* input_ = nullptr;
    std::string mismatch_;
};

} // namespace velmora::desktop
