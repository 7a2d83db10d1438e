/*
 * Builds a game for one test, loads scene 0 unless told not to, and steps it by hand at 60 frames
 * a second. Each instance has its own preference store and temporary directory, so fixtures in one
 * process stay apart.
 */
#pragma once
// Runs the real scenes headless on an in-memory store with the simulated services.
#include <filesystem>
#include <string>

#include "main/Game.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace skid::test {

class GameFixture {
public:
    explicit GameFixture(bool start = true)
        : dir_(std::filesystem::temp_directory_path() /
               ("skid-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))),
          services_((dir_ / "prefs.sqlite3").string(), true) {
        services_.attach(engine);
        setUpGame(engine);
        if (start) engine.scenes().loadNow(0);
    }
    ~GameFixture() {
        // Objects go first, while the services and the store they may use still exist.
        engine.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void seconds(double s) {
        // Rounded to whole frames: 4.1 seconds is 246.
        for (long i = 0, n = std::lround(s * 60); i < n; ++i) engine.frame(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    SimulatedAdService& ads() { return services_.ads; }
    GameServices& services() { return services_; }

    MemoryPreferenceStore store;

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    Prefs::Scope scope_{store};
    std::filesystem::path dir_;
    GameServices services_;

public:
    // Declared last, so it is destroyed before the services attached to it.
    Engine engine;
};

}  // namespace skid::test
