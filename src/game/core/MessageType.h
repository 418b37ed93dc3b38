#pragma once

namespace velmora {

// Message ids of the bus. The numbers are fixed: the waiting form derives 18, 19 and 20 from its
// waiting type (type + 15), so never renumber or insert.
enum MessageType : int {
    MSG_ENABLE_SCENE = 0,
    MSG_GAME_EXIT = 1,
    MSG_CLOSE_FORM = 2,
    MSG_APP_BACKGROUND = 3,
    MSG_RESERVED = 4, // neither posted nor handled
    MSG_RATE_FLOW_CLOSED = 5,
    MSG_GO_HOME = 6,
    MSG_REPLAY = 7,
    MSG_REPLAY_FROM_SETTLEMENT = 8,
    MSG_SHAPE_DRAGGING = 9,
    MSG_SHAPE_DROPPED = 10,
    MSG_SHAPE_PLACED = 11,
    MSG_PLACE_FAILED = 12,
    MSG_BLOCK_CLEARED = 13,
    MSG_LINES_CLEARED = 14,
    MSG_STAR_RELEASED = 15,
    MSG_STAR_COLLECTED = 16,
    MSG_BOMB_EXPLODED = 17,
    MSG_WAIT_REVIVE = 18,
    MSG_WAIT_VIDEO_BOMB = 19,
    MSG_WAIT_NO_REWARD = 20,
    MSG_REVIVE_FORM_DONE = 21,
    MSG_ROTATE_ON = 22,
    MSG_ROTATE_OFF = 23,
    MSG_PLACE_SUCCEEDED = 24,
    MSG_SHAPE_ROTATED = 25,
    MSG_SHOW_SETTLEMENT = 26,
    MSG_REPLAY_NO_AD = 27,
    MSG_VIDEO_BOMB_REQUEST = 28,
    MSG_VIDEO_REWARD = 29,
    MSG_VIDEO_REWARD_CANCELLED = 30,
    MSG_OPEN_RATE = 31,
    MSG_OPEN_FEEDBACK = 32,
    MSG_OPEN_THANKS = 33,
};

} // namespace velmora
