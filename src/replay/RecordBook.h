#pragma once
// The player's bests, as the records page shows them: per level the fastest finish, the
// highest drift total and the car each was driven in, with the recordings they come from;
// and over every run the top speed and the longest jump.
#include <string>
#include <vector>

namespace skid {

struct LevelRecord {
    int level = 0;         // 1-based
    double bestTime = -1;  // s; below 0: no finish yet
    int timeCar = -1;      // the car of the fastest finish (car table index)
    std::string timeRun;   // its recording, empty when it is not kept
    int bestDrift = -1;    // below 0: no run yet
    int driftCar = -1;
    std::string driftRun;
    bool any() const { return bestTime >= 0 || bestDrift >= 0; }
};

struct RecordBook {
    std::vector<LevelRecord> levels;  // one per level, in order, with a record or not
    float topSpeed = 0;               // km/h
    float longestJump = 0;            // s in the air
    std::string topSpeedRun, longestJumpRun;
};

}  // namespace skid
