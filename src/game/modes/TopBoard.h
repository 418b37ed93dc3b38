#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/Label.h"
#include "engine/scene/Node.h"

namespace velmora {

class SimpleButton;

// The bar at the top of a mode scene: the mode's best score, the current score counting up as
// points are added, and the game menu behind the control button (the score boxes slide away, the
// home and replay buttons come in).
//
// The count-up reaches its target about 0.5 s after the last addition however many points are
// added, one point per tick of a repeating timer. An addition that leaves nothing to count (0 points
// while the shown score has caught up, or fewer than are already shown) starts no timer: the shown
// score is set to the current score at once, so it never stands above it.
class TopBoard : public engine::Node {
public:
    static constexpr float kCountUpSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kFuncNodeX = 284;
    static constexpr const char* kCountUpKey = "increaseScore";

    static engine::RefPtr<TopBoard> create();
    bool init() override;

    void setBestScore(int score);
    void setCurScore(int score);
    void addScore(int points);
    // One tick of the count-up.
    void increaseScore(float elapsed);
    // Zero scores, menu closed, every motion stopped.
    void reset();

    void openFuncNode();
    void closeFuncNode();
    void onBtnControl(engine::Node* sender);
    void onBtnHome(engine::Node* sender);
    void onBtnReplay(engine::Node* sender);

    bool isFuncNodeOpen() const { return isFuncNodeOpen_; }
    int getBestScore() const { return bestScore_; }
    // Includes the points still being counted up.
    int getCurScore() const { return curScore_; }
    int getShownScore() const { return shownScore_; }

    engine::Label* getBestLabel() const { return bestLabel_.get(); }
    engine::Label* getCurLabel() const { return curLabel_.get(); }
    engine::Node* getScoreNode() const { return scoreNode_.get(); }
    engine::Node* getFuncNode() const { return funcNode_.get(); }

private:
    void buildScoreNode();
    void buildFuncNode();
    using ButtonHandler = void (TopBoard::*)(engine::Node*);
    // Null when the button's frame is missing.
    SimpleButton* addButton(engine::Node& parent, const char* frame, engine::Vec2 position,
                            ButtonHandler handler);
    void showShownScore();

    bool isFuncNodeOpen_ = false;
    int bestScore_ = 0;
    int curScore_ = 0;
    int shownScore_ = 0;
    engine::RefPtr<engine::Label> bestLabel_;
    engine::RefPtr<engine::Label> curLabel_;
    engine::RefPtr<engine::Node> scoreNode_;
    engine::RefPtr<engine::Node> funcNode_;
};

} // namespace velmora
