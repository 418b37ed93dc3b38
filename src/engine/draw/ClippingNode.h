#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Draws its own content and children only where its stencil draws (or, inverted, only where it does
// not). The stencil is a node of its own, placed in this node's space, drawn into the mask rather
// than on screen; a pixel of it counts where the picture's alpha is above the threshold (a threshold
// of 1 counts every drawn pixel). The stencil runs (actions, timers) while this node runs.
//
// No stencil, or a hidden one, is an empty mask: nothing shows, or everything when inverted.
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);
    ~ClippingNode() override;

    void setStencil(RefPtr<Node> stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(DrawQueue& queue, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace engine
