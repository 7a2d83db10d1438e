/*
 * Keeps a list of delayed calls and fires the due ones when run() is called once the clock has
 * moved on. Each entry pairs a weak handle, which tells whether the target still lives, with a raw
 * address that is only compared. Cancelling just marks entries; run() erases them, and the queries
 * skip them until then. Calls go through the target's TypeInfo, which finds the operation by name
 * and checks the argument.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skid {

// An unknown name is reported here, while the caller is still on the stack. A negative delay
// counts as 0.
void Scheduler::invoke(Component& target, const std::string& op, double delay, Value arg) {
    if (!target.type().findOperation(op))
        logError("invoke: " + target.type().name() + " has no operation \"" + op + "\"");
    pending_.push_back({Handle<Component>(&target), &target, op, std::move(arg),
                        time_.time + std::max(0.0, delay), -1.0, time_.frameCount, nextOrder_++});
}

void Scheduler::invokeRepeating(Component& target, const std::string& op, double delay, double interval) {
    // invoke() appends its entry, so back() below is the one just made.
    invoke(target, op, delay);
    // A zero interval would fire every frame forever; treat it as one frame.
    pending_.back().interval = std::max(interval, 1e-6);
}

void Scheduler::cancel(const Component& target, const std::string& op) {
    for (auto& p : pending_)
        if (p.owner == &target && p.op == op) p.cancelled = true;
}

void Scheduler::cancelAll(const Component& target) {
    for (auto& p : pending_)
        if (p.owner == &target) p.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, const std::string& op) const {
    for (const auto& p : pending_)
        if (!p.cancelled && p.owner == &target && p.op == op && p.target) return true;
    return false;
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (const auto& p : pending_) n += (!p.cancelled && p.target) ? 1 : 0;
    return n;
}

void Scheduler::run() {
    // Drop what was cancelled or whose component died.
    std::erase_if(pending_, [](const Pending& p) { return p.cancelled || !p.target; });
    // The small margin lets a call fire when rounding leaves the clock just short of its due time.
    const double now = time_.time + GameTime::kEpsilon;
    for (;;) {
        // The earliest due call that was scheduled before this frame; calls scheduled while
        // firing wait for a later frame.
        int best = -1;
        for (size_t i = 0; i < pending_.size(); ++i) {
            const Pending& p = pending_[i];
            if (p.cancelled || p.scheduledFrame >= time_.frameCount || p.due > now) continue;
            // Equal due times fire in scheduling order: of two calls due at 2.0 with orders 5 and
            // 3, order 3 goes first.
            if (best < 0 || p.due < pending_[size_t(best)].due ||
                (p.due == pending_[size_t(best)].due && p.order < pending_[size_t(best)].order))
                best = int(i);
        }
        if (best < 0) break;
        // A copy, because the operation may schedule more calls and so reallocate pending_.
        Pending fired = pending_[size_t(best)];
        if (fired.interval >= 0) {
            Pending& again = pending_[size_t(best)];
            // Counts from the old due time, so late frames add no drift: due 1.0, interval 0.5,
            // fired at 1.2, next due 1.5. Updating before the call lets the operation cancel its
            // own repeat.
            again.due += fired.interval;
            again.scheduledFrame = time_.frameCount;  // at most once per frame
        } else {
            // Marked before the call, so isInvoking() is already false inside the operation unless
            // another call is pending.
            pending_[size_t(best)].cancelled = true;
        }
        // An earlier call in this loop may have destroyed the target, so the handle is asked
        // again.
        if (Component* c = fired.target.get()) c->type().invoke(*c, fired.op, fired.arg);
    }
    std::erase_if(pending_, [](const Pending& p) { return p.cancelled || !p.target; });
}

}  // namespace skid
