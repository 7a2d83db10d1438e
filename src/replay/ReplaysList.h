#pragma once
// The levels page's list of kept replays, newest first, the level's best marked: a row each
// with its level, time, car and a watch button. Built hidden as a popup by the level
// selection scene builder; the page's replays button opens it, its close button (or back)
// hides it. It reads the replay store each time it opens.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace skid {

struct ReplayEntry {
    std::string file;
    int level = 0;      // 1-based
    double time = -1;   // s to the finish; below 0: the run did not finish
    int car = -1;       // car table index
    bool best = false;  // the level's best run
};

class ReplaysList : public ComponentOf<ReplaysList> {
    SKID_COMPONENT(ReplaysList)
public:
    struct Row {
        Handle<SceneObject> row;
        Handle<Text> level, time, car;
        Handle<Button> watch;
    };
    // Scene data.
    std::vector<Row> rows;  // as many as the store keeps at most; the rest hidden
    Handle<Text> emptyText, message;
    Handle<Button> closeBtn;
    std::string returnScene;  // where a replay comes back to

    std::vector<ReplayEntry> entries;
    // Where the replays come from (the replay store by default); a test gives its own.
    static inline std::function<std::vector<ReplayEntry>()> source;

    void onEnable() override { Refresh(); }
    void Open() { object()->setActive(true); }
    void Close();
    void Refresh();
    void Watch(int row);

    static void describe(TypeBuilder<ReplaysList>& t);
};

}  // namespace skid
