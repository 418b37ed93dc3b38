#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine::test {

// A node that writes its name into a shared log when it draws, enters, exits or is destroyed.
class RecordingNode : public Node {
public:
    static RefPtr<RecordingNode> create(std::vector<std::string>& log, const std::string& name) {
        auto node = makeRef<RecordingNode>(log);
        node->setName(name);
        return node;
    }
    explicit RecordingNode(std::vector<std::string>& log) : log_(log) {}

    void draw(DrawQueue&, const AffineTransform&) override { log_.push_back(getName()); }
    void onEnter() override {
        log_.push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        log_.push_back("exit " + getName());
        Node::onExit();
    }

protected:
    ~RecordingNode() override { log_.push_back("destroyed " + getName()); }

private:
    std::vector<std::string>& log_;
};

// Counts calls of the per-frame step and remembers the time steps it was given.
class SteppingNode : public Node {
public:
    static RefPtr<SteppingNode> create() { return makeRef<SteppingNode>(); }
    void update(float dt) override {
        ++steps;
        lastDt = dt;
        if (onStep) {
            onStep();
        }
    }
    int steps = 0;
    float lastDt = 0;
    std::function<void()> onStep;
};

} // namespace engine::test
