#pragma once
// Watching a kept replay from a menu page (the records page, the levels page's list): the
// file is read and checked first, so a damaged one is refused where the player stands; then
// the replay scene (the world, the viewer and nothing of a run) plays it, and leaving goes
// back to the scene and page the player came from. Also the replay store's readings for those
// pages.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "replay/RecordBook.h"
#include "replay/Recording.h"
#include "replay/ReplaysList.h"

namespace skid {

class Engine;
class ReplayStore;

class ReplayWatch {
public:
    static constexpr const char* kScene = "Replay";
    static constexpr const char* kRecordsPage = "records";
    static constexpr const char* kReplaysPage = "replays";

    struct Request {
        std::shared_ptr<const Recording> recording;
        std::string returnScene, returnPage;
    };
    // False, with the reason in `error`, for a file that cannot be played; else the replay
    // scene loads.
    static bool start(Engine& engine, const std::string& file, const std::string& returnScene,
                      const std::string& returnPage, std::string& error);
    // The replay scene takes its request once.
    static std::optional<Request> take();
    // A page's builder asks whether the player comes back to it (once).
    static bool returningTo(const std::string& page);
    static void returnTo(const std::string& page) { returning_ = page; }

    // The store the game's recordings go to.
    static ReplayStore& store(Engine& engine);
    static std::vector<ReplayEntry> listReplays(Engine& engine);
    static RecordBook readRecords(Engine& engine, int levels);

private:
    static inline std::optional<Request> pending_;
    static inline std::string returning_;
};

}  // namespace skid
