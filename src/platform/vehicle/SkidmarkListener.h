#pragma once
// Hears about the skid marks of a SkidmarkTracker: put a component that implements it on the
// tracker's object (drift scoring does). Calls come on the main thread, in this order: one
// per new section, right after it is recorded, while the wheel that laid it is still in that
// state; then one at the end of each frame in which sections were added, after the mark mesh
// has been rebuilt.
namespace skid {

class SkidmarkTracker;

class SkidmarkListener {
public:
    virtual ~SkidmarkListener() = default;
    virtual void skidSectionAdded(SkidmarkTracker& tracker, int index) {
        (void)tracker;
        (void)index;
    }
    virtual void skidFrameEnded(SkidmarkTracker& tracker) { (void)tracker; }
};

}  // namespace skid
