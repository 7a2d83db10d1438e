/*
 * Fills a fixed set of rows from the kept replays and starts the one the player picks. Activating
 * the object runs Refresh() through onEnable, which reloads `entries` and redraws the rows;
 * Watch() then uses the row number as an index into those same entries. When a replay starts, the
 * replay scene takes over; when it is refused, the popup stays open with the reason.
 */
#include "replay/ReplaysList.h"

#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "replay/ReplayViewer.h"
#include "replay/ReplayWatch.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(ReplaysList)

void ReplaysList::Close() {
    Sound_Manager::playButton();
    object()->setActive(false);
}

void ReplaysList::Refresh() {
    entries = source ? source() : ReplayWatch::listReplays(engine());
    const auto& cars = CarTable::all();
    // Entries beyond the last row are not shown, and rows beyond the last entry are hidden: with 3
    // entries, rows 0 to 2 show.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const bool on = i < entries.size();
        if (SceneObject* o = r.row.get()) o->setActive(on);
        // Focus goes to the first row's watch button, or to the close button below when there are
        // no entries.
        if (Button* b = r.watch.get()) b->focusFirst = i == 0 && on;
        if (!on) continue;
        const ReplayEntry& e = entries[i];
        if (Text* t = r.level.get()) t->text = "LEVEL " + std::to_string(e.level) + (e.best ? "  BEST" : "");
        if (Text* t = r.time.get()) t->text = e.time >= 0 ? ReplayViewer::clockText(e.time) : "NOT FINISHED";
        if (Text* t = r.car.get())
            t->text = e.car >= 0 && e.car < int(cars.size()) ? cars[size_t(e.car)].name : "";
    }
    if (Text* t = emptyText.get()) t->object()->setActive(entries.empty());
    if (Text* t = message.get()) t->text.clear();
    if (Button* b = closeBtn.get()) b->focusFirst = entries.empty();
}

void ReplaysList::Watch(int row) {
    if (row < 0 || size_t(row) >= entries.size()) return;
    Sound_Manager::playButton();
    std::string error;
    if (ReplayWatch::start(engine(), entries[size_t(row)].file, returnScene, ReplayWatch::kReplaysPage,
                           error))
        return;
    // A damaged or vanished file: say so and show what is left.
    Refresh();
    // Set after Refresh(), which clears the message.
    if (Text* t = message.get()) t->text = error.empty() ? "That replay cannot be played." : error;
}

void ReplaysList::describe(TypeBuilder<ReplaysList>& t) {
    t.op("Open", &ReplaysList::Open)
        .op("Close", &ReplaysList::Close)
        .op("Refresh", &ReplaysList::Refresh)
        .op("Watch", &ReplaysList::Watch);
    t.field("count", [](const ReplaysList& l) { return FieldValue::ofNumber(double(l.entries.size())); });
}

}  // namespace skid
