/*
 * Shows the stored records as one row per level and starts a race or a replay from them. Refresh
 * reads the book and derives texts, button visibility and focus from it; the button handlers later
 * look the level up in that same book. A race goes through driveLevel, a replay through leaveFor,
 * which refreshes the page if the recording cannot be played.
 */
#include "results/RecordsPage.h"

#include <cmath>
#include <cstdio>

#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "replay/ReplayViewer.h"
#include "replay/ReplayWatch.h"
#include "results/DriveLaunch.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(RecordsPage)

namespace {
// An index outside the table, such as -1 for no car, gives "--".
std::string carName(int car) {
    const auto& cars = CarTable::all();
    return car >= 0 && car < int(cars.size()) ? cars[size_t(car)].name : "--";
}
void show(const Handle<Button>& b, bool on) {
    if (Button* button = b.get()) button->object()->setActive(on);
}
void say(const Handle<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}
}  // namespace

void RecordsPage::Refresh() {
    // A source that has been set replaces the replay store completely.
    book = source ? source() : ReplayWatch::readRecords(engine(), levels);
    bool any = false;
    Button* first = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Rows count from 0 and levels from 1, so row 0 shows level 1.
        const LevelRecord* r = record(int(i) + 1);
        // A negative best means there is none; 0 is a valid record.
        const bool timed = r && r->bestTime >= 0, drifted = r && r->bestDrift >= 0;
        say(row.time, timed ? ReplayViewer::clockText(r->bestTime) : "--");
        say(row.drift, drifted ? std::to_string(r->bestDrift) : "--");
        // The car of the best time is preferred, and the drift record's car is named only when
        // there is no time.
        say(row.car, timed ? carName(r->timeCar) : drifted ? carName(r->driftCar) : "");
        show(row.race, timed && r->timeCar >= 0);
        show(row.watchTime, timed && !r->timeRun.empty());
        show(row.watchDrift, drifted && !r->driftRun.empty());
        any = any || (r && r->any());
        // Tests the state that show has just set, so a hidden button never takes the focus.
        if (Button* b = row.race.get(); b && !first && b->object()->activeSelf()) first = b;
        // Clears the mark an earlier Refresh may have left, so that one button at most opens
        // focused.
        if (Button* b = row.race.get()) b->focusFirst = false;
    }
    // The focus opens on the first ghost there is to race, else on the way back.
    if (first) first->focusFirst = true;
    if (Button* b = backBtn.get()) b->focusFirst = !first;
    say(topSpeedText, book.topSpeed > 0 ? std::to_string(int(std::lround(book.topSpeed))) + " KM/H" : "--");
    char jump[32];
    std::snprintf(jump, sizeof jump, "%.2f S", double(book.longestJump));
    say(longestJumpText, book.longestJump > 0 ? jump : "--");
    if (Text* t = emptyText.get()) t->object()->setActive(!any);
    if (Text* t = message.get()) t->text.clear();
}

// Searches by level number, so the book needs no order or gaps filled. The pointer leads into book
// and does not survive the next Refresh.
const LevelRecord* RecordsPage::record(int level) const {
    for (const LevelRecord& r : book.levels)
        if (r.level == level) return &r;
    return nullptr;
}

void RecordsPage::Back() {
    Sound_Manager::playButton();
    object()->setActive(false);
    if (SceneObject* menu = menuPage.get()) menu->setActive(true);
}

void RecordsPage::RaceGhost(int level) {
    const LevelRecord* r = record(level);
    if (!r || r->timeCar < 0) return;
    Sound_Manager::playButton();
    // The loading page goes up before the start is tried and comes down again if driveLevel
    // refuses.
    if (SceneObject* page = loadingPage.get()) page->setActive(true);
    // The level's ghost is its best run: starting the level is all a race needs.
    if (!driveLevel(engine(), level, r->timeCar, gameplayScene)) {
        logError("level " + std::to_string(level) + " cannot be started with car " +
                 std::to_string(r->timeCar));
        if (SceneObject* page = loadingPage.get()) page->setActive(false);
    }
}

// The file name can be a string inside book, which Refresh replaces, so it must not be read after
// that call.
void RecordsPage::leaveFor(const std::string& file) {
    if (file.empty()) return;
    Sound_Manager::playButton();
    std::string error;
    if (ReplayWatch::start(engine(), file, menuScene, ReplayWatch::kRecordsPage, error)) return;
    // The recording went or is damaged: say so and show what is left.
    Refresh();
    // Set after Refresh, because Refresh clears the message.
    if (Text* t = message.get()) t->text = error;
}

void RecordsPage::WatchTime(int level) {
    if (const LevelRecord* r = record(level)) leaveFor(r->timeRun);
}

void RecordsPage::WatchDrift(int level) {
    if (const LevelRecord* r = record(level)) leaveFor(r->driftRun);
}

void RecordsPage::describe(TypeBuilder<RecordsPage>& t) {
    t.op("Refresh", &RecordsPage::Refresh)
        .op("Back", &RecordsPage::Back)
        .op("RaceGhost", &RecordsPage::RaceGhost)
        .op("WatchTime", &RecordsPage::WatchTime)
        .op("WatchDrift", &RecordsPage::WatchDrift);
    t.field("levelsWithRecords", [](const RecordsPage& p) {
        int n = 0;
        for (const LevelRecord& r : p.book.levels) n += r.any();
        return FieldValue::ofNumber(n);
    });
}

}  // namespace skid
