#pragma once
// The game's drift scoring on the vehicle platform's skid marks: it sits next to
// the scene's SkidmarkTracker and hears of every new mark section. A section laid at speed
// on the ground lengthens the current drift and the run's total; a drift closes one second
// after its last such section, and a long one pays bonus coins. The run total is stored per
// level index under "GameEnums.cardrift" followed by the index. The fields are the ones
// Drift scoring adds to the tracker; the tracker's own section count is S.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/vehicle/SkidmarkListener.h"

namespace skid {

class SkidmarkTracker;

class DriftScoring : public ComponentOf<DriftScoring>, public SkidmarkListener {
    SKID_COMPONENT(DriftScoring)
public:
    static Handle<DriftScoring> instance;
    bool driftstarted = false;
    int totalcardrift = 0;
    int totaldrift = 0;
    int totaldrift_break = 0;
    int totalbonusdrift = 0;
    int totalbonus = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void skidSectionAdded(SkidmarkTracker& tracker, int index) override;
    void skidFrameEnded(SkidmarkTracker& tracker) override;

    void CloseDrift();
    void resetbonus_pos();

    // The per-level drift key: "GameEnums.cardrift" followed by the decimal index.
    static std::string driftKey(int levelNum);
    // The whole number nearest to x, halves to the even neighbour.
    static int nearest(float x);

    static void describe(TypeBuilder<DriftScoring>& t);

private:
    SkidmarkTracker* tracker() const;
    // The per-level key, made once per level index rather than per section.
    const std::string& keyFor(int levelNum);

    int keyLevel_ = -1;
    std::string key_;
    bool bonusShown_ = false;  // the bonus line has come in for this drift
};

}  // namespace skid
