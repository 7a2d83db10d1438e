#pragma once
// Runs the timed sequences of every component: resumes each one whose wait is over, once
// per frame, and destroys those whose owner died, was deactivated or stopped them.
#include <string>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace skid {

class Component;
class SceneObject;

class SequenceRunner {
public:
    explicit SequenceRunner(const GameTime& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceId start(Component& owner, Sequence sequence, std::string name);
    void stop(SequenceId id);
    void stop(const Component& owner, const std::string& name);
    void stopAll(const Component& owner);
    // Every sequence owned by a component on this object (not its children).
    void stopAllOn(const SceneObject& object);
    size_t runningCount() const;
    bool isRunning(SequenceId id) const;

    // Resumes the sequences whose waits are over.
    void run();

    const GameTime& time() const { return time_; }

private:
    struct Running {
        SequenceId id;
        Sequence::Handle handle;
        Handle<Component> owner;
        const Component* ownerKey;  // for matching only
        std::string name;
        bool stopped = false;
    };
    bool resume(size_t index);  // false when the sequence ended
    bool due(const SequenceWait& w) const;
    void collect();

    const GameTime& time_;
    std::vector<Running> running_;
    SequenceId nextId_ = 1;
    int depth_ = 0;  // > 0 while a sequence body runs; destruction waits until it returns
};

}  // namespace skid
