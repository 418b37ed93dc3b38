#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"

#include <string_view>

namespace velmora {

// One star of the rate form: the empty star, with the full star shown over it while selected.
class RateStar : public engine::Sprite {
public:
    // Null when the empty-star frame is not registered. Without the full-star frame the star still
    // selects, it only shows nothing more.
    static engine::RefPtr<RateStar> createWithSpriteFrameName(int index, std::string_view emptyFrame,
                                                              std::string_view fullFrame);

    void setSelect(bool selected);
    bool isSelected() const { return selected_; }

    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }

private:
    int index_ = 0;
    bool selected_ = false;
    engine::Sprite* fullStar_ = nullptr; // a child
};

} // namespace velmora
