/*
 * Lays marks by hand on a skidmark tracker and checks the strip mesh, the ring of sections and the
 * listener calls that result. Adding a section notifies listeners at once, while the mesh is
 * rebuilt when a frame is stepped, so the tests add marks, run a frame and then read the mesh. The
 * tracker's instance and its link gate are static, which is why the fixture also holds an object
 * that deals with the gate.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/vehicle/SkidmarkListener.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "support/Probe.h"
#include "vehicle/UngatedSkidmarks.h"

namespace skid {
namespace {

// Writes down the tracker's calls, with what the tracker says at that moment.
class DriftProbe : public ComponentOf<DriftProbe>, public SkidmarkListener {
    SKID_COMPONENT(DriftProbe)
public:
    std::vector<std::string> calls;
    // The count is read during the call and already includes the new section, so index 0 is
    // reported as "0 of 1".
    void skidSectionAdded(SkidmarkTracker& t, int index) override {
        calls.push_back("section " + std::to_string(index) + " of " + std::to_string(t.sectionCount()));
    }
    void skidFrameEnded(SkidmarkTracker& t) override {
        calls.push_back("frame after rebuild " + std::to_string(t.meshRebuilds()));
    }
};

class SkidmarkTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = engine.createObject("Skidmarks");
        tracker = o->addComponent<SkidmarkTracker>();
        // The probe sits on the tracker's own object and is registered nowhere else; sharing the
        // object is what gets it called.
        probe = o->addComponent<DriftProbe>();
        // The tracker sets its static instance when it starts, which takes a frame.
        test::frames(engine, 1);
    }
    test::UngatedSkidmarks ungated;  // before the engine, so it outlives it
    Engine engine;
    SkidmarkTracker* tracker = nullptr;
    DriftProbe* probe = nullptr;
};

TEST_F(SkidmarkTrackerTest, SectionsJoinIntoAStripRebuiltOncePerFrameWithNewSections) {
    ASSERT_EQ(SkidmarkTracker::instance.get(), tracker) << "set when it starts";
    const Vertex* storage = tracker->mesh()->vertices.data();
    // Passing -1 begins a new mark. The returned index goes into the next call, and that is what
    // joins the sections into one strip.
    int a = tracker->addSkidMark({0, 0, 0}, {0, 1, 0}, 1, 0.2f, -1);
    int b = tracker->addSkidMark({0, 0, 0.3f}, {0, 1, 0}, 1, 0.2f, a);
    int c = tracker->addSkidMark({0, 0, 0.6f}, {0, 1, 0}, 1, 0.2f, b);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tracker->meshRebuilds(), 0) << "not before the end of the frame";
    test::frames(engine, 1);
    EXPECT_EQ(tracker->meshRebuilds(), 1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"section 0 of 1", "section 1 of 2", "section 2 of 3",
                                                      "frame after rebuild 1"}));
    test::frames(engine, 3);
    EXPECT_EQ(tracker->meshRebuilds(), 1) << "frames without new sections leave the mesh alone";
    EXPECT_EQ(probe->calls.size(), 4u);

    // Section 2's quad runs from section 1 to section 2, 0.2 wide, just above the road.
    const Vertex* q = &tracker->mesh()->vertices[2 * 4];
    // Each section owns four vertices: the first two lie across the strip at the earlier section,
    // the last two at the new one.
    EXPECT_NEAR(q[0].position.z, 0.3f, 1e-5f);
    EXPECT_NEAR(q[2].position.z, 0.6f, 1e-5f);
    EXPECT_NEAR((q[1].position - q[0].position).length(), 0.2f, 1e-5f);
    EXPECT_GT(q[0].position.y, 0.0f);
    // The first section of a mark has nothing to join: an empty quad.
    const Vertex* first = &tracker->mesh()->vertices[0];
    // Opposite corners at the same point leave the quad with no area, so nothing shows until a
    // second section is added.
    EXPECT_EQ(first[0].position, first[3].position);
    EXPECT_EQ(tracker->mesh()->vertices.data(), storage) << "sections reuse the mesh's memory";
}

TEST_F(SkidmarkTrackerTest, TheRingWrapsAndTheSectionCountCanBeSetBack) {
    int last = -1;
    // The indices wrap at the ring's size: the last of kMaxSections + 5 marks gets index 4 and the
    // next free place is 5, while the section count keeps growing past the size.
    for (int i = 0; i < SkidmarkTracker::kMaxSections + 5; ++i)
        last = tracker->addSkidMark({0, 0, 0.3f * float(i)}, {0, 1, 0}, 1, 0.2f, last);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(tracker->ringPosition(), 5);
    EXPECT_EQ(tracker->sectionCount(), SkidmarkTracker::kMaxSections + 5);
    tracker->setSectionCount(0);
    EXPECT_EQ(tracker->sectionCount(), 0);
    EXPECT_EQ(tracker->ringPosition(), 5) << "the ring keeps its place";
    // Setting the count back to zero does not cancel the rebuild that the new marks called for.
    test::frames(engine, 1);
    EXPECT_EQ(tracker->meshRebuilds(), 1);
}

TEST_F(SkidmarkTrackerTest, TheMeshBoundsTakeInEachFramesMarksAndShrinkOnceALapIsOverwritten) {
    const Mesh& mesh = *tracker->mesh();
    int last = -1;
    for (int frame = 0; frame < 2; ++frame) {
        uint64_t version = mesh.version;
        // Marks lie 0.3 apart along x and the second frame carries on from the first, so the far
        // end is 2.7 and then 5.7. The strip runs along x, so its width of 0.2 extends 0.1 to each
        // side in z.
        for (int i = 0; i < 10; ++i)
            last = tracker->addSkidMark({0.3f * float(frame * 10 + i), 0, 0}, {0, 1, 0}, 1, 0.2f, last);
        test::frames(engine, 1);
        EXPECT_GT(mesh.version, version) << "the renderer is told to upload it again";
        EXPECT_NEAR(mesh.boundsMax.x, 0.3f * float(frame * 10 + 9), 1e-4f);
        EXPECT_NEAR(mesh.boundsMax.z, 0.1f, 1e-4f) << "half the mark's width";
    }
    // A lap's worth of marks far off, a frame at a time, overwrites the first ones: the bounds
    // let go of them.
    last = -1;
    // Each frame lays 64 marks in a row one unit further along z, starting at x 500, far from the
    // first marks near x 0.
    for (int frame = 0; frame < SkidmarkTracker::kMaxSections / 64; ++frame) {
        for (int i = 0; i < 64; ++i)
            last = tracker->addSkidMark({500 + 0.3f * float(i), 0, float(frame)}, {0, 1, 0}, 1, 0.2f, last);
        test::frames(engine, 1);
    }
    // The early marks began at x 0, so a minimum above 499 is possible only if the bounds are
    // worked out anew and not just widened.
    EXPECT_GT(mesh.boundsMin.x, 499.0f);
    EXPECT_NEAR(mesh.boundsMax.z, float(SkidmarkTracker::kMaxSections / 64 - 1) + 0.1f, 0.2f);
}

TEST_F(SkidmarkTrackerTest, WheelsLinkOnlyWhenTheGameAllowsIt) {
    EXPECT_EQ(SkidmarkTracker::forWheels(), tracker);
    // The gate is asked on each call, so a change takes effect at once, even though the tracker
    // itself is still there.
    SkidmarkTracker::linkAllowed = [] { return false; };
    EXPECT_EQ(SkidmarkTracker::forWheels(), nullptr);
    // Takes the gate away again, so that the null result below can come only from the tracker's
    // destruction.
    SkidmarkTracker::linkAllowed = nullptr;
    engine.destroy(tracker->object());
    test::frames(engine, 1);
    EXPECT_EQ(SkidmarkTracker::forWheels(), nullptr);
}

}  // namespace
}  // namespace skid
