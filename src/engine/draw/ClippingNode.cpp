/*
 * Brackets a node's normal drawing with mask commands: visit opens a mask, lets the stencil draw
 * into it, completes it, draws the node and then pops the clip. The stencil is held apart from the
 * node's children, so entering, exiting and cleanup are passed on to it by hand, with isRunning
 * checked before it is entered or exited.
 */
#include "engine/draw/ClippingNode.h"

#include "engine/draw/DrawQueue.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    RefPtr<ClippingNode> node = createInitialised<ClippingNode>();
    if (node) {
        node->setStencil(std::move(stencil));
    }
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
}

void ClippingNode::setStencil(RefPtr<Node> stencil) {
    if (stencil_ == stencil) {
        return;
    }
    // The outgoing stencil is stopped before its reference is dropped; the incoming one is entered
    // only if this node already runs, otherwise onEnter does it later.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
        stencil_->cleanup();
    }
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning() && !stencil_->isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::visit(DrawQueue& queue, const AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) {
            Node::visit(queue, parentTransform);
        }
        return;
    }
    // The stencil sits in this node's space and so needs the full world transform, while
    // Node::visit is given the parent's.
    const AffineTransform world = parentTransform * nodeToParentTransform();
    queue.beginStencil(alphaThreshold_, inverted_);
    stencil_->visit(queue, world);
    queue.endStencil();
    Node::visit(queue, parentTransform);
    queue.popStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

} // namespace engine
