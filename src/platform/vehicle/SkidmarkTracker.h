#pragma once
// The scene's skid marks: a ring of sections that sliding wheels lay, drawn as one strip
// mesh on this object's Renderer. The mesh is rebuilt once per frame, and only in frames
// that added sections, by rewriting just their quads; the oldest sections are overwritten
// when the ring is full.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class Mesh;
class Renderer;

class SkidmarkTracker : public ComponentOf<SkidmarkTracker> {
    SKID_COMPONENT(SkidmarkTracker)
public:
    static constexpr int kMaxSections = 2048;
    // Wheels lay a new section once they have slid this far from their last one (m).
    static constexpr float kSectionSpacing = 0.3f;

    // The scene's tracker, set when it starts.
    static Handle<SkidmarkTracker> instance;
    // Whether wheels may link to the tracker at all (the game limits marks to its gameplay
    // scene); empty means always.
    static std::function<bool()> linkAllowed;
    // The tracker wheels should use now, or null.
    static SkidmarkTracker* forWheels();

    // Records a section at `position` on ground with `normal`, `width` wide, joined to the
    // section `lastIndex` of the same mark (-1 starts a new mark); `intensity` 0..1 is how
    // dark it is. Returns the new section's index, to pass as `lastIndex` next time.
    int addSkidMark(Vec3 position, Vec3 normal, float intensity, float width, int lastIndex);

    // Sections laid since the count was last set (the game counts drifts with it).
    int sectionCount() const { return sectionCount_; }
    void setSectionCount(int n) { sectionCount_ = n < 0 ? 0 : n; }
    int ringPosition() const { return next_; }
    uint64_t totalSections() const { return total_; }
    int meshRebuilds() const { return rebuilds_; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    static void describe(TypeBuilder<SkidmarkTracker>& t);

private:
    struct Section {
        Vec3 position, normal, left, right;
        float intensity = 0;
        int lastIndex = -1;
        uint64_t serial = 0;  // which lap of the ring wrote it
    };
    void writeQuad(int index);
    template <class F>
    void tellListeners(F&& f);

    std::vector<Section> sections_;
    std::vector<int> dirty_;  // sections added since the last rebuild
    std::shared_ptr<Mesh> mesh_;
    int next_ = 0;
    int sectionCount_ = 0;
    uint64_t total_ = 0;
    uint64_t boundsFrom_ = 0;  // total_ when the mesh's bounds were last measured over the ring
    int rebuilds_ = 0;
};

}  // namespace skid
