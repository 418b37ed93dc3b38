/*
 * Walks a node's children in place of the usual tree visit and groups the particle drawing of its
 * bursts. For the children A, burst 1, B, burst 2, all with z-order 0, it draws A, both fogs, both
 * glows, both down emitters, then B.
 */
#include "effects/ClearBurstDrawing.h"

#include "effects/ClearParticleNode.h"
#include "engine/scene/Node.h"

namespace velmora {
namespace {

using EmitterOf = engine::ParticleSystem* (ClearParticleNode::*)() const;

void visitBursts(const engine::Node& node, engine::DrawQueue& queue, const engine::AffineTransform& world) {
    // The kind is the outer loop and the burst the inner one; swapping them would bring back
    // drawing burst by burst.
    for (const EmitterOf emitterOf : {&ClearParticleNode::getFogEmitter, &ClearParticleNode::getGlowEmitter,
                                      &ClearParticleNode::getDownEmitter}) {
        for (const engine::RefPtr<engine::Node>& child : node.getChildren()) {
            const auto* burst = dynamic_cast<const ClearParticleNode*>(child.get());
            // The burst's own visit is bypassed, so its visibility has to be checked here, and its
            // transform is applied below.
            if (!burst || !burst->isVisible()) {
                continue;
            }
            if (engine::ParticleSystem* emitter = (burst->*emitterOf)()) {
                emitter->visit(queue, world * burst->nodeToParentTransform());
            }
        }
    }
}

} // namespace

void ClearBurstDrawing::visit(engine::Node& node, engine::DrawQueue& queue,
                              const engine::AffineTransform& parentTransform) {
    if (!node.isVisible()) {
        return;
    }
    const engine::AffineTransform world = parentTransform * node.nodeToParentTransform();
    const auto& children = node.getChildren();
    std::size_t i = 0;
    // Children with a negative z-order go behind the node's own drawing. The loop stops at the
    // first other child, so it relies on the children being sorted by z-order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        children[i]->visit(queue, world);
    }
    node.draw(queue, world);
    bool burstsDrawn = false;
    for (; i < children.size(); ++i) {
        // The first burst met triggers the drawing for the whole group, even if it is itself
        // invisible; later bursts are passed over.
        if (!dynamic_cast<const ClearParticleNode*>(children[i].get())) {
            children[i]->visit(queue, world);
        } else if (!burstsDrawn) {
            visitBursts(node, queue, world);
            burstsDrawn = true;
        }
    }
}

} // namespace velmora
