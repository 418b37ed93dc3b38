/*
 * Checks the delivery rules of the message dispatcher. Handlers write each telegram they receive
 * into one shared log, and the tests compare that log, order included, with the expected
 * deliveries. A handler can also carry a reaction that runs inside the delivery, which is how the
 * tests attach, detach, destroy or post while the dispatcher is still walking its handlers. The
 * dispatcher is a single global instance that the fixture destroys after each test, so no handler
 * list carries over.
 */
#include "core/MessageDispatcher.h"

#include "core/MessageType.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace velmora {
namespace {

// Payloads are compared by address, not by content.
struct Delivery {
    int handler;
    int type;
    void* payload;
    bool operator==(const Delivery&) const = default;
};

// Records what it receives into a shared log and runs an optional reaction inside the delivery.
class RecordingHandler : public IMessageHandler {
public:
    RecordingHandler(int id, std::vector<Delivery>& log) : id_(id), log_(log) {}
    bool handleMessage(const Telegram& telegram) override {
        // Logged before the reaction runs, so a nested post shows up after the message that caused
        // it. The reaction may also destroy this handler, so no member may be used after it.
        log_.push_back({id_, telegram.type, telegram.payload});
        if (reaction) {
            reaction(telegram);
        }
        return true;
    }
    std::function<void(const Telegram&)> reaction;

private:
    int id_;
    std::vector<Delivery>& log_;
};

class MessageDispatcherTest : public ::testing::Test {
protected:
    // Handlers are locals of the test bodies, so they are already destroyed when this runs.
    void TearDown() override { MessageDispatcher::destroyInstance(); }
    // Asks for the instance on each call instead of keeping a pointer, because a test may destroy
    // the dispatcher halfway and then needs the new one.
    MessageDispatcher& bus() { return *MessageDispatcher::getInstance(); }
    std::vector<Delivery> log;
};

TEST(MessageTypeTest, IdsKeepTheirFixedNumbers) {
    EXPECT_EQ(MSG_ENABLE_SCENE, 0);
    EXPECT_EQ(MSG_APP_BACKGROUND, 3);
    EXPECT_EQ(MSG_RATE_FLOW_CLOSED, 5);
    EXPECT_EQ(MSG_SHAPE_DRAGGING, 9);
    EXPECT_EQ(MSG_LINES_CLEARED, 14);
    // The waiting form posts its waiting type (3, 4, 5) plus 15.
    EXPECT_EQ(MSG_WAIT_REVIVE, 3 + 15);
    EXPECT_EQ(MSG_WAIT_VIDEO_BOMB, 4 + 15);
    EXPECT_EQ(MSG_WAIT_NO_REWARD, 5 + 15);
    EXPECT_EQ(MSG_SHAPE_ROTATED, 25);
    EXPECT_EQ(MSG_VIDEO_REWARD, 29);
    EXPECT_EQ(MSG_OPEN_THANKS, 33);
}

TEST_F(MessageDispatcherTest, PostingWithNoHandlerDoesNothing) {
    bus().dispatch(MSG_GO_HOME, nullptr, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageDispatcherTest, DeliversInAttachOrderWithThePayload) {
    RecordingHandler first(1, log), second(2, log);
    bus().attach(&first);
    bus().attach(&second);
    int lines = 3;
    bus().dispatch(MSG_SHAPE_PLACED, &lines, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{{1, MSG_SHAPE_PLACED, &lines}, {2, MSG_SHAPE_PLACED, &lines}}));
}

TEST_F(MessageDispatcherTest, AHandlerAttachedTwiceHearsTwiceAndOneDetachRemovesBoth) {
    RecordingHandler twice(1, log), other(2, log);
    bus().attach(&twice);
    bus().attach(&other);
    // Attaching does not filter duplicates: the second entry goes to the end, so the order of
    // delivery is 1, 2, 1.
    bus().attach(&twice);
    bus().dispatch(MSG_REPLAY, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{
                       {1, MSG_REPLAY, nullptr}, {2, MSG_REPLAY, nullptr}, {1, MSG_REPLAY, nullptr}}));

    log.clear();
    bus().detach(&twice);
    bus().detach(&twice); // not in the list any more: harmless
    bus().dispatch(MSG_REPLAY, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{{2, MSG_REPLAY, nullptr}}));
}

TEST_F(MessageDispatcherTest, DelayedPostsAreDroppedForGood) {
    RecordingHandler handler(1, log);
    bus().attach(&handler);
    // The handler is attached and would hear the message at once with a delay of 0. With 0.5
    // neither the post nor the delayed pass right after it delivers anything.
    bus().dispatch(MSG_GO_HOME, nullptr, 0.5);
    bus().dispatchDelayedMessages();
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageDispatcherTest, DestroyedHandlerLeavesTheList) {
    RecordingHandler kept(1, log);
    {
        // No detach is called here: destroying the handler has to remove its entry. It is attached
        // ahead of kept, so an entry left behind would be called first.
        RecordingHandler gone(2, log);
        bus().attach(&gone);
        bus().attach(&kept);
    }
    bus().dispatch(MSG_GO_HOME, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{{1, MSG_GO_HOME, nullptr}}));
}

// A scene built while a message is handled (the home scene built on MSG_GO_HOME) receives it too.
TEST_F(MessageDispatcherTest, HandlerAttachedDuringAWalkReceivesTheMessage) {
    RecordingHandler first(1, log), last(3, log);
    std::unique_ptr<RecordingHandler> builtInside;
    // The new entry lands behind last, hence the order 1, 3, 2: the walk has to notice entries
    // added after it started. The check on builtInside keeps a later delivery from building a
    // second handler.
    first.reaction = [&](const Telegram&) {
        if (!builtInside) {
            builtInside = std::make_unique<RecordingHandler>(2, log);
            bus().attach(builtInside.get());
        }
    };
    bus().attach(&first);
    bus().attach(&last);
    bus().dispatch(MSG_GO_HOME, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{
                       {1, MSG_GO_HOME, nullptr}, {3, MSG_GO_HOME, nullptr}, {2, MSG_GO_HOME, nullptr}}));
}

TEST_F(MessageDispatcherTest, DetachOrDestroyDuringAWalkIsSafe) {
    RecordingHandler first(1, log), third(3, log);
    auto second = std::make_unique<RecordingHandler>(2, log);
    auto fourth = std::make_unique<RecordingHandler>(4, log);
    first.reaction = [&](const Telegram&) { fourth.reset(); };   // a later entry is destroyed
    second->reaction = [&](const Telegram&) { second.reset(); }; // the current entry destroys itself
    // Removes an entry the walk has already passed, which must not make it skip or repeat a later
    // one.
    third.reaction = [&](const Telegram&) { bus().detach(&first); };
    for (IMessageHandler* h :
         std::initializer_list<IMessageHandler*>{&first, second.get(), &third, fourth.get()}) {
        bus().attach(h);
    }
    bus().dispatch(MSG_CLOSE_FORM, nullptr, 0);
    EXPECT_EQ(log,
              (std::vector<Delivery>{
                  {1, MSG_CLOSE_FORM, nullptr}, {2, MSG_CLOSE_FORM, nullptr}, {3, MSG_CLOSE_FORM, nullptr}}));

    log.clear();
    // After the first walk only third is still attached: first was detached, and second and fourth
    // were destroyed. Clearing the reaction makes the second post a plain delivery.
    third.reaction = nullptr;
    bus().dispatch(MSG_CLOSE_FORM, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{{3, MSG_CLOSE_FORM, nullptr}}));
}

TEST_F(MessageDispatcherTest, NestedPostsAreDeliveredAndDetachInsideThemIsSafe) {
    RecordingHandler outer(1, log), inner(2, log);
    outer.reaction = [&](const Telegram& t) {
        // Both handlers also hear the nested message, so without this check outer would answer its
        // own post endlessly.
        if (t.type == MSG_SHAPE_PLACED) {
            bus().dispatch(MSG_LINES_CLEARED, nullptr, 0);
        }
    };
    inner.reaction = [&](const Telegram& t) {
        if (t.type == MSG_LINES_CLEARED) {
            bus().detach(&inner);
        }
    };
    bus().attach(&outer);
    bus().attach(&inner);
    // The nested walk finishes before the outer one goes on. Inner hears MSG_LINES_CLEARED and
    // detaches, so the outer walk no longer finds it and MSG_SHAPE_PLACED never reaches it.
    bus().dispatch(MSG_SHAPE_PLACED, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{{1, MSG_SHAPE_PLACED, nullptr},
                                          {1, MSG_LINES_CLEARED, nullptr},
                                          {2, MSG_LINES_CLEARED, nullptr}}));
}

TEST_F(MessageDispatcherTest, DestroyInstanceGivesAFreshEmptyDispatcherEvenDuringAWalk) {
    RecordingHandler first(1, log), second(2, log);
    // Destroys the dispatcher whose dispatch call is still running. The walk has to end there, so
    // second hears nothing.
    first.reaction = [&](const Telegram&) { MessageDispatcher::destroyInstance(); };
    bus().attach(&first);
    bus().attach(&second);
    bus().dispatch(MSG_GAME_EXIT, nullptr, 0);
    EXPECT_EQ(log, (std::vector<Delivery>{{1, MSG_GAME_EXIT, nullptr}}));

    log.clear();
    // bus() now creates a new instance. Handlers attached to the old one are not carried over, so
    // the log stays empty.
    bus().dispatch(MSG_GAME_EXIT, nullptr, 0);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace velmora
