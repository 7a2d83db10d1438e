#pragma once
// Delayed calls of component operations by name ("invoke CloseDrift in 1 s"). Several may be
// pending for one name; cancelling a name cancels all of them. They follow the time scale,
// never fire in the frame that scheduled them, and are dropped when their component dies.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace skid {

class Component;

class Scheduler {
public:
    explicit Scheduler(const GameTime& time) : time_(time) {}

    void invoke(Component& target, const std::string& op, double delay, Value arg = {});
    // First call after `delay`, then every `interval` seconds until cancelled.
    void invokeRepeating(Component& target, const std::string& op, double delay, double interval);
    void cancel(const Component& target, const std::string& op);
    void cancelAll(const Component& target);
    bool isInvoking(const Component& target, const std::string& op) const;
    size_t pendingCount() const;

    // Fires every call that is due, earliest first.
    void run();

private:
    struct Pending {
        Handle<Component> target;
        const Component* owner;  // for cancel matching only; never dereferenced
        std::string op;
        Value arg;
        double due;
        double interval;  // < 0: once
        uint64_t scheduledFrame;
        uint64_t order;
        bool cancelled = false;
    };
    const GameTime& time_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
};

}  // namespace skid
