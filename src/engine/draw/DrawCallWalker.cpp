/*
 * Turns a draw queue into calls on a visitor, working out from the stencil commands which clipping
 * state each run of quads is drawn under. StencilStack mirrors the open clipping regions: begin
 * pushes a level in writing mode, end switches it to clipping, pop returns to the enclosing one.
 * The stack lives for one walk, so no clipping carries over between queues.
 */
#include "engine/draw/DrawCallWalker.h"

#include "engine/draw/Renderer.h"

#include <vector>

namespace engine {

namespace {

struct Level {
    StencilState state;
    bool usable = true; // false beyond the stencil bits we have
};

class StencilStack {
public:
    StencilState current() const { return levels_.empty() ? StencilState{} : levels_.back().state; }
    // Quads of a mask that cannot be kept are not drawn at all.
    bool dropsQuads() const {
        return !levels_.empty() && levels_.back().state.writing && !levels_.back().usable;
    }

    bool push(float alphaThreshold, bool inverted) {
        Level level;
        // A level inside an unusable one is unusable too, which keeps the used bits contiguous
        // from bit 0. With eight usable levels open, a ninth push keeps depth 8 and returns false.
        level.usable = usableDepth() < kMaxStencilLevels && (levels_.empty() || levels_.back().usable);
        const int depth = level.usable ? usableDepth() + 1 : usableDepth();
        level.state = StencilState{depth, true, inverted, alphaThreshold};
        levels_.push_back(level);
        return level.usable;
    }
    void endMask() {
        if (!levels_.empty()) {
            levels_.back().state.writing = false;
            // By now the enclosing level's own mask has normally ended, so copying its state also
            // works through several unusable levels in a row.
            if (!levels_.back().usable) {
                // Content of a level we could not mask is drawn under the enclosing clip.
                levels_.back().state =
                    levels_.size() > 1 ? levels_[levels_.size() - 2].state : StencilState{};
            }
        }
    }
    void pop() {
        if (!levels_.empty()) {
            levels_.pop_back();
        }
    }

private:
    int usableDepth() const {
        int depth = 0;
        for (const Level& level : levels_) {
            depth += level.usable ? 1 : 0;
        }
        return depth;
    }

    std::vector<Level> levels_;
};

} // namespace

void walkDrawCalls(const DrawQueue& queue, DrawCallVisitor& visitor) {
    StencilStack stencil;
    for (const DrawCommand& command : queue.commands()) {
        switch (command.type) {
        case DrawCommandType::Quads: {
            if (stencil.dropsQuads()) {
                break;
            }
            const StencilState state = stencil.current();
            // Long runs are split to respect the quad limit: were it 100, a run of 250 would give
            // calls of 100, 100 and 50 quads, all with the same state.
            for (std::uint32_t done = 0; done < command.quadCount; done += kMaxQuadsPerDrawCall) {
                const std::uint32_t count = std::min(kMaxQuadsPerDrawCall, command.quadCount - done);
                visitor.drawQuads(command, command.firstQuad + done, count, state);
            }
            break;
        }
        case DrawCommandType::BeginStencil:
            // Only a level that owns a stencil bit is reset; resetting for a refused one would
            // wipe the mask of the level around it.
            if (stencil.push(command.alphaThreshold, command.inverted)) {
                visitor.resetStencilLevel(stencil.current().level, command.inverted);
            }
            break;
        case DrawCommandType::EndStencil:
            stencil.endMask();
            break;
        case DrawCommandType::PopStencil:
            stencil.pop();
            break;
        }
    }
}

} // namespace engine
