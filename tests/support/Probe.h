/*
 * Gives tests a component whose lifecycle hooks write to one journal, so a test can compare the
 * order of calls across several objects as plain strings. The hooks that run frame after frame are
 * counted instead, and leave at most their first call in the journal. Tests drive it by stepping
 * the engine with the helper at the end.
 */
#pragma once
// Test components that record what happened to them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace skid::test {

// Shared journal of lifecycle calls: "name.hook".
inline std::vector<std::string>& journal() {
    // One vector serves the whole test program and outlives each engine, so entries from an
    // earlier test stay until somebody clears them.
    static std::vector<std::string> j;
    return j;
}

class Probe : public ComponentOf<Probe> {
    SKID_COMPONENT(Probe)
public:
    int fired = 0;
    int lastInt = 0;
    uint64_t firedFrame = 0;
    std::vector<uint64_t> firedFrames;
    // Switches off only the journal; the counters keep counting.
    bool record = true;

    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { ++fixedUpdates; }
    void update() override {
        ++updates;
        if (updates == 1) log("update");
    }
    void lateUpdate() override {
        if (++lateUpdates == 1) log("lateUpdate");
    }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

    void Fire() {
        ++fired;
        firedFrame = engine().time().frameCount;
        firedFrames.push_back(firedFrame);
    }
    void FireInt(int v) {
        Fire();
        lastInt = v;
    }

    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

    static void describe(TypeBuilder<Probe>& t) {
        t.op("Fire", &Probe::Fire);
        t.op("FireInt", &Probe::FireInt);
        t.field("fired", &Probe::fired);
        t.field("lastInt", &Probe::lastInt);
    }

private:
    void log(const char* hook) {
        if (record) journal().push_back(object()->name() + "." + hook);
    }
};

// Runs n frames of 1/60 s.
inline void frames(Engine& e, int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) e.frame(dt);
}

}  // namespace skid::test
