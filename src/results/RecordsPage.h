#pragma once
// The menu's records page: a row per level with its best time, best drift total and the car
// used, a button to race the best run's ghost (the level starts with that car) and buttons
// to watch the runs again; the top speed and longest jump over every run above them. Built
// hidden in the menu scene; the leaderboard button shows it and its back button returns to
// the menu page. It reads the records each time it is shown.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "replay/RecordBook.h"

namespace skid {

class RecordsPage : public ComponentOf<RecordsPage> {
    SKID_COMPONENT(RecordsPage)
public:
    struct Row {
        Handle<Text> time, drift, car;
        Handle<Button> race, watchTime, watchDrift;
    };
    // Scene data.
    Handle<SceneObject> menuPage, loadingPage;
    std::vector<Row> rows;  // one per level, in order
    Handle<Text> topSpeedText, longestJumpText, emptyText, message;
    Handle<Button> backBtn;
    std::string gameplayScene;  // where a ghost race is driven
    std::string menuScene;      // where a replay comes back to
    int levels = 25;

    RecordBook book;
    // Where the records come from (the replay store by default); a test gives its own.
    static inline std::function<RecordBook()> source;

    void onEnable() override { Refresh(); }
    void Refresh();
    void Back();
    void RaceGhost(int level);
    void WatchTime(int level);
    void WatchDrift(int level);

    static void describe(TypeBuilder<RecordsPage>& t);

private:
    const LevelRecord* record(int level) const;
    void leaveFor(const std::string& file);
};

}  // namespace skid
