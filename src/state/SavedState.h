#pragma once
// First-run values of the saved game, and the start-up counters.
namespace skid {

class SavedState {
public:
    // Writes each first-run value whose key is absent; existing values are never touched.
    // The test flag starts a fresh install with every car owned, five levels and a fortune.
    static void initFirstRunValues(bool isTesting);
    // When the app starts: "sessioncount" and "Rateclick" get their first values, then the
    // session count grows by one.
    static void countAppStart();
    // When the main menu starts: "session" grows by one; returns the new count.
    static int countMenuStart();
};

}  // namespace skid
