/*
 * Drives coroutines from frame to frame. A co_await stores its wait in the coroutine's promise,
 * and run() later compares that wait with the clock and resumes the body when it is over. The
 * runner owns the coroutine frames from start() on. Stopping or finishing only marks an entry, and
 * collect() destroys marked frames once no body is on the stack.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skid {

// Turns the relative wait into an absolute time or frame, measured from the moment of suspension.
// It needs promise.runner, which start() sets before the first resume.
void SequenceAwait::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    const GameTime& t = p.runner->time();
    p.wait = {};
    p.wait.kind = kind;
    p.wait.startedFrame = t.frameCount;
    switch (kind) {
        case SequenceWait::Kind::Scaled:
            p.wait.until = t.time + std::max(0.0, seconds);
            break;
        case SequenceWait::Kind::Unscaled:
            p.wait.until = t.unscaledTime + std::max(0.0, seconds);
            break;
        case SequenceWait::Kind::Frames:
            // At least one frame: in frame 10, nextFrame(3) resumes in frame 13, and nextFrame(0)
            // acts like nextFrame(1).
            p.wait.frame = t.frameCount + std::max<uint64_t>(1, frames);
            break;
        case SequenceWait::Kind::Until:
            p.wait.condition = condition;
            break;
        case SequenceWait::Kind::None:
            break;
    }
}

// A coroutine handle does not free its frame by itself, so sequences still waiting are destroyed
// here.
SequenceRunner::~SequenceRunner() {
    for (auto& r : running_)
        if (r.handle) r.handle.destroy();
}

SequenceId SequenceRunner::start(Component& owner, Sequence sequence, std::string name) {
    Sequence::Handle h = sequence.release();
    // An empty sequence gives 0, which is never a valid id because nextId_ starts at 1.
    if (!h) return 0;
    h.promise().runner = this;
    SequenceId id = nextId_++;
    running_.push_back({id, h, Handle<Component>(&owner), &owner, std::move(name)});
    // Like a call: the body runs now, up to its first wait.
    resume(running_.size() - 1);
    // Frees a body that ended without waiting, so the returned id may already be finished. Inside
    // another sequence's body this does nothing, and a later collect() does the work.
    collect();
    return id;
}

// A sequence may stop itself: its body goes on to its next wait or its end, and is then not
// resumed again.
void SequenceRunner::stop(SequenceId id) {
    for (auto& r : running_)
        if (r.id == id) r.stopped = true;
    collect();
}

void SequenceRunner::stop(const Component& owner, const std::string& name) {
    for (auto& r : running_)
        if (r.ownerKey == &owner && r.name == name) r.stopped = true;
    collect();
}

void SequenceRunner::stopAll(const Component& owner) {
    for (auto& r : running_)
        if (r.ownerKey == &owner) r.stopped = true;
    collect();
}

// Entries whose owner is already gone are stopped too, whatever object they were on.
void SequenceRunner::stopAllOn(const SceneObject& object) {
    for (auto& r : running_) {
        Component* c = r.owner.get();
        if (!c || c->object() == &object) r.stopped = true;
    }
    collect();
}

size_t SequenceRunner::runningCount() const {
    size_t n = 0;
    for (const auto& r : running_) n += (!r.stopped && r.owner) ? 1 : 0;
    return n;
}

bool SequenceRunner::isRunning(SequenceId id) const {
    for (const auto& r : running_)
        if (r.id == id) return !r.stopped && r.owner;
    return false;
}

bool SequenceRunner::due(const SequenceWait& w) const {
    if (w.startedFrame >= time_.frameCount) return false;  // never in the frame that began the wait
    switch (w.kind) {
        case SequenceWait::Kind::None:
            return true;
        case SequenceWait::Kind::Scaled:
            return time_.time + GameTime::kEpsilon >= w.until;
        case SequenceWait::Kind::Unscaled:
            return time_.unscaledTime + GameTime::kEpsilon >= w.until;
        case SequenceWait::Kind::Frames:
            return time_.frameCount >= w.frame;
        case SequenceWait::Kind::Until:
            // An empty condition counts as true, so such a wait ends in the next frame.
            return !w.condition || w.condition();
    }
    return true;
}

// Takes an index and copies the handle because the body may start other sequences and reallocate
// running_. The frame outlives h.resume(), since collect() does nothing while depth_ is above 0,
// so the promise can be read afterwards.
bool SequenceRunner::resume(size_t index) {
    Sequence::Handle h = running_[index].handle;
    ++depth_;
    h.resume();
    --depth_;
    // unhandled_exception() stored the error and the coroutine ended. It is rethrown here only to
    // log its text, so one failing sequence does not keep the others from running.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            logError(std::string("a timed sequence failed: ") + e.what());
        } catch (...) {
            logError("a timed sequence failed");
        }
        running_[index].stopped = true;
        return false;
    }
    if (h.done()) {
        running_[index].stopped = true;
        return false;
    }
    return true;
}

void SequenceRunner::run() {
    const size_t n = running_.size();  // sequences started while running wait for the next frame
    for (size_t i = 0; i < n && i < running_.size(); ++i) {
        Running& r = running_[i];
        if (r.stopped) continue;
        Component* owner = r.owner.get();
        if (!owner || !owner->object()->activeInHierarchy()) {
            // Deactivation ends a sequence for good; activating the object again does not continue
            // it.
            r.stopped = true;
            continue;
        }
        if (due(r.handle.promise().wait)) resume(i);
    }
    collect();
}

void SequenceRunner::collect() {
    if (depth_ > 0) return;  // a sequence body is on the stack; it may be one of these
    for (auto& r : running_) {
        if (!r.owner) r.stopped = true;
        if (r.stopped && r.handle) {
            r.handle.destroy();
            // The null handle marks the entry for the erase below.
            r.handle = {};
        }
    }
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
}

}  // namespace skid
