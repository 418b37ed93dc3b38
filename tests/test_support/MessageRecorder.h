#pragma once

#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/Telegram.h"

#include <algorithm>
#include <vector>

namespace velmora::test {

// The types of the messages posted on the game's bus while it lives, in order.
class MessageRecorder : public IMessageHandler {
public:
    MessageRecorder() { MessageDispatcher::getInstance()->attach(this); }
    bool handleMessage(const Telegram& telegram) override {
        types.push_back(telegram.type);
        return true;
    }
    int count(int type) const { return static_cast<int>(std::count(types.begin(), types.end(), type)); }

    std::vector<int> types;
};

} // namespace velmora::test
