/*
 * Drives the desktop host the way the game does, through JniUtils, and watches what comes out at
 * the other end. Requests go over the HostBridge to the installed host, which uses scripted
 * dialogs, a recording vibrator and files in a temporary directory. Answers come back as messages,
 * which MessageRecorder notes with their thread and frame. Deferred work only moves on when the
 * harness steps, so the number of steps in a test is part of what it checks.
 */
#include "DesktopHost.h"

#include "HostTestSupport.h"
#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/Telegram.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"
#include "shell/JniUtils.h"
#include "shell/UserData.h"

#include <gtest/gtest.h>
#include <optional>

namespace velmora::desktop::test {
namespace {

class RecordingVibrator : public Vibrator {
public:
    void vibrate(int milliseconds) override { durations.push_back(milliseconds); }
    std::vector<int> durations;
};

// What reached the game: each message with the thread and frame it was delivered in.
class MessageRecorder : public IMessageHandler {
public:
    explicit MessageRecorder(const engine::testing::Harness& harness) : harness_(harness) {
        MessageDispatcher::getInstance()->attach(this);
    }
    bool handleMessage(const Telegram& telegram) override {
        types.push_back(telegram.type);
        threads.push_back(std::this_thread::get_id());
        // The frame being run; the harness counts it when it ends.
        frames.push_back(harness_.frameCount() + 1);
        return true;
    }
    std::vector<int> types;
    std::vector<std::thread::id> threads;
    std::vector<std::uint64_t> frames;

private:
    const engine::testing::Harness& harness_;
};

class DesktopHostTest : public ::testing::Test {
protected:
    // The recorder refers to the harness and so goes before it. Tests that call start() in a loop
    // call this at the end of each turn, and the framework calls it again afterwards, when the
    // resets find nothing left to do.
    void TearDown() override {
        recorder.reset();
        host.reset();
        harness.reset();
        UserData::destroyInstance();
        MessageDispatcher::destroyInstance();
    }

    void start(AdAvailability ads, bool watch = true) {
        harness.emplace();
        DesktopHost::Services services;
        auto scripted = std::make_unique<ScriptedDialogs>();
        scripted->accept = watch;
        // The plain pointer is taken before the move, since the local unique_ptr is empty
        // afterwards.
        dialogs = scripted.get();
        services.dialogs = std::move(scripted);
        auto recording = std::make_unique<RecordingVibrator>();
        vibrator = recording.get();
        services.vibrator = std::move(recording);
        host = std::make_unique<DesktopHost>(dir.path(), ads, std::move(services));
        host->install();
        engine::HostBridge::getInstance().setErrorReport(
            [this](const engine::HostBridgeError& error) { errors.push_back(error.describe()); });
        // Made last, because it needs the harness and should see only what the test itself sets
        // off.
        recorder.emplace(*harness);
    }

    TempDir dir;
    std::optional<engine::testing::Harness> harness;
    std::unique_ptr<DesktopHost> host;
    // Both pointers are borrowed from objects handed to the host; they must not be used after the
    // host is reset, and start() sets them anew.
    ScriptedDialogs* dialogs = nullptr;
    RecordingVibrator* vibrator = nullptr;
    std::optional<MessageRecorder> recorder;
    // Not cleared by TearDown(), so in a loop an error from an earlier turn still counts.
    std::vector<std::string> errors;
};

// A video is shown once the frame that asked has been drawn, and answered then; one that is not ready
// fails at the next frame.
TEST_F(DesktopHostTest, RewardedVideosAnswerOnTheMainThreadAfterAFrame) {
    struct Case {
        AdAvailability ads;
        bool watch;
        bool loaded;
        int answer;
        std::size_t dialogsShown;
        std::uint64_t frame;
    };
    // With ads ready, frame 1 is drawn first and the dialog and its answer come in frame 2. With
    // none ready, the player's choice does not matter: no dialog appears and the cancellation
    // comes in frame 1.
    const Case cases[] = {
        {AdAvailability::Always, true, true, MSG_VIDEO_REWARD, 1, 2},
        {AdAvailability::Always, false, true, MSG_VIDEO_REWARD_CANCELLED, 1, 2},
        {AdAvailability::Never, true, false, MSG_VIDEO_REWARD_CANCELLED, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        start(c.ads, c.watch);
        EXPECT_FALSE(JniUtils::isVideoAdLoaded()) << "nothing is ready before the ads are initialised";
        JniUtils::initializeAD();
        EXPECT_EQ(JniUtils::isVideoAdLoaded(), c.loaded);

        JniUtils::showVideoAd(WAIT_REVIVE);
        EXPECT_TRUE(recorder->types.empty()) << "never inside the call that asked";
        harness->step(static_cast<int>(c.frame));
        EXPECT_EQ(recorder->types, std::vector<int>{c.answer});
        EXPECT_EQ(recorder->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
        EXPECT_EQ(recorder->frames, std::vector<std::uint64_t>{c.frame});
        EXPECT_EQ(dialogs->shown.size(), c.dialogsShown);
        // The reason for the video outlasts the answer, so the game can still tell what the reward
        // is for.
        EXPECT_EQ(UserData::getInstance()->getCurWaitingType(), WAIT_REVIVE);
        // Further frames would bring out a second answer if the request were left in the queue.
        harness->step(3);
        EXPECT_EQ(recorder->types.size(), 1u) << "exactly one answer per video";
        EXPECT_TRUE(errors.empty());
        TearDown();
    }
}

TEST_F(DesktopHostTest, TwoVideosAskedForGetTwoAnswers) {
    start(AdAvailability::Always);
    JniUtils::initializeAD();
    JniUtils::showVideoAd(WAIT_REVIVE);
    JniUtils::showVideoAd(WAIT_VIDEO_BOMB);
    harness->step(2);
    EXPECT_EQ(recorder->types, (std::vector<int>{MSG_VIDEO_REWARD, MSG_VIDEO_REWARD}));
    // There is one waiting type for both requests, and the later call has overwritten WAIT_REVIVE.
    EXPECT_EQ(UserData::getInstance()->getCurWaitingType(), WAIT_VIDEO_BOMB);
}

TEST_F(DesktopHostTest, InterstitialsFollowTheAvailabilityAndAnswerNothing) {
    for (AdAvailability ads : {AdAvailability::Always, AdAvailability::Never}) {
        start(ads);
        JniUtils::initializeAD();
        EXPECT_EQ(JniUtils::isInterstitialAdLoaded(), ads == AdAvailability::Always);
        JniUtils::showInterstitialAd();
        // This step only draws the frame; the dialog is due in the next one, as with a video that
        // is ready.
        harness->step();
        EXPECT_TRUE(dialogs->shown.empty()) << "not before a frame has been drawn";
        harness->step();
        EXPECT_EQ(dialogs->shown.size(), ads == AdAvailability::Always ? 1u : 0u);
        EXPECT_TRUE(recorder->types.empty());
        TearDown();
    }
}

TEST_F(DesktopHostTest, AnAnswerFromAnotherThreadWaitsForTheMainThread) {
    start(AdAvailability::Always);
    // A default id stands for no thread, so the comparison below can hold only if the task has
    // run.
    std::thread::id ranOn;
    std::thread([this, &ranOn] {
        host->mainThread().post([&ranOn] { ranOn = std::this_thread::get_id(); });
    }).join();
    // The thread has been joined, so the post is complete; a count of 1 shows that the task was
    // queued and not run on the spot.
    EXPECT_EQ(host->mainThread().pendingCount(), 1u);
    harness->step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(host->mainThread().pendingCount(), 0u);
}

TEST_F(DesktopHostTest, ScoresVibrationAnalyticsLeaderboardRatingAndExitReachTheirServices) {
    start(AdAvailability::Always);
    JniUtils::submitScore(1, 2400);
    JniUtils::submitScore(3, 1800);
    JniUtils::vibrate(13);
    JniUtils::logEventSS("f_revive_form", "tag", "show");
    JniUtils::showLeaderboard();
    JniUtils::rate();
    harness->step();

    // A new Leaderboard on the same directory reads the scores from disk, which shows that the
    // host saved them. The two modes, 1 and 3, keep separate lists.
    EXPECT_EQ(Leaderboard(dir.path()).top(1).at(0).score, 2400);
    EXPECT_EQ(Leaderboard(dir.path()).top(3).at(0).score, 1800);
    EXPECT_EQ(vibrator->durations, std::vector<int>{13});
    const std::vector<std::string> events = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(R"("event":"f_revive_form","params":{"tag":"show"})"), std::string::npos);
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].title, "Leaderboard");
    EXPECT_NE(dialogs->shown[0].text.find("1.  2400"), std::string::npos);
    EXPECT_EQ(dialogs->shown[1].title, "Rate Velmora");

    EXPECT_FALSE(harness->director().hasEnded());
    JniUtils::onGameExit();
    // Leaving takes effect within the call, without another step.
    EXPECT_TRUE(harness->director().hasEnded());
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopHostTest, GivesTheBridgeBackWhenDestroyed) {
    start(AdAvailability::Always);
    JniUtils::initializeAD();
    ASSERT_TRUE(JniUtils::isVideoAdLoaded());
    // An ad was ready just before, so a false answer below can only come from the host being gone.
    host.reset();
    // Set again after the host's end, so that the next call is counted whatever became of the
    // earlier report. An unanswered call gives false and exactly one error.
    engine::HostBridge::getInstance().setErrorReport(
        [this](const engine::HostBridgeError& error) { errors.push_back(error.describe()); });
    EXPECT_FALSE(JniUtils::isVideoAdLoaded());
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace velmora::desktop::test
