#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace velmora {

// One reason on the feedback form: a tick box and the reason's text, which the player ticks and
// unticks. Its box, 550 x 62, is centred on its position.
class FeedbackItem : public engine::Node {
public:
    static constexpr engine::Size kSize{550, 62};

    // `number` 0..4 picks the reason's text picture; an item without one still ticks.
    static engine::RefPtr<FeedbackItem> create(int number);

    using engine::Node::init;
    virtual bool init(int number);

    // Flips the tick (if the item has one).
    void onClick();
    bool isTicked() const;
    engine::Rect getBox() const;

private:
    engine::Sprite* tick_ = nullptr; // a child
};

} // namespace velmora
