/*
 * Builds the records page as a tree of objects and fills in the RecordsPage component that runs
 * it. The page holds two overall bests, fixed column heads and a masked list with one row per
 * level; the texts start as placeholders, and the component keeps pointers to those it has to
 * fill. Buttons call back into it by method name, the row buttons passing their level number. The
 * caller still has to set menuPage and loadingPage on the result.
 */
#include "scenes/RecordsPageUi.h"

#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollRect.h"
#include "results/RecordsPage.h"
#include "scenes/BuildList.h"
#include "scenes/UiKit.h"

namespace skid::scenes {

using namespace ui;

namespace {
// kRowH is the step from row to row; a row itself is 8 less, 78, which leaves the gap between two.
constexpr float kRowH = 86, kListW = 1120, kListH = 430;
const Color kDim{1, 1, 1, 0.7f};
}  // namespace

RecordsPage* buildRecordsPage(Engine& e, SceneObject* c, int levels) {
    SceneObject* page = box(e, "recordsPage", c, 0, 0, 1280, 720);
    fill(e, "recordsBackdrop", page, colour::Night);  // the menu and its popups stay out of sight
    auto* rp = page->addComponent<RecordsPage>();
    rp->gameplayScene = kGameplay;
    rp->menuScene = kMenuScene;
    rp->levels = levels;
    // Returns the button so that the result can go straight into a Row field. Without arg an empty
    // Value is bound, as for Back.
    auto bind = [&](Button* b, const char* op, Value arg = {}) {
        b->onClick.bind(page, "RecordsPage", op, std::move(arg));
        return b;
    };
    label(e, "RecordsTitle", page, 0, 20, 1280, 70, "RECORDS", 54, TextAlign::Center, colour::Gold);

    // The overall bests, a pill each.
    auto pill = [&](const char* name, float x, const char* caption, const char* icon, Color tint) {
        SceneObject* p =
            image(e, std::string(name) + "Pill", page, x, 96, 420, 64, colour::Panel, sprite::Panel, 20);
        image(e, std::string(name) + "Icon", p, 14, 10, 44, 44, tint, icon, 0);
        label(e, std::string(name) + "Caption", p, 66, 0, 200, 64, caption, 26, TextAlign::Left, kDim);
        return label(e, name, p, 230, 0, 176, 64, "--", 32, TextAlign::Right, colour::Gold);
    };
    rp->topSpeedText = pill("topSpeedText", 200, "TOP SPEED", sprite::Flag, colour::Accent);
    rp->longestJumpText = pill("longestJumpText", 660, "LONGEST JUMP", sprite::Trophy, colour::Gold);

    // Column heads over the list.
    const float x0 = 80;
    // The heads stand on the page, outside the scrolling view, so they stay put. A row starts 6
    // units inside the view, so the head at x0 + 120 lines up with the time cell at 114; move a
    // column in both places.
    label(e, "RecordsHeadLevel", page, x0 + 10, 168, 110, 36, "LEVEL", 22, TextAlign::Left, kDim);
    label(e, "RecordsHeadTime", page, x0 + 120, 168, 170, 36, "BEST TIME", 22, TextAlign::Left, kDim);
    label(e, "RecordsHeadDrift", page, x0 + 380, 168, 170, 36, "BEST DRIFT", 22, TextAlign::Left, kDim);
    label(e, "RecordsHeadCar", page, x0 + 640, 168, 200, 36, "CAR", 22, TextAlign::Left, kDim);

    SceneObject* view =
        image(e, "RecordsView", page, x0, 204, kListW, kListH, Color{0, 0, 0, 0.3f}, sprite::Panel, 18);
    view->addComponent<RectMask>();
    // The content is as tall as its rows, not the view: 25 levels give 86 * 25 + 8 = 2158 units
    // behind a window of 430.
    SceneObject* content = box(e, "RecordsContent", view, 0, 0, kListW, kRowH * float(levels) + 8);
    for (int n = 1; n <= levels; ++n) {
        const std::string num = std::to_string(n);
        const float y = 4 + kRowH * float(n - 1);
        SceneObject* row = image(e, "RecordRow" + num, content, 6, y, kListW - 12, kRowH - 8,
                                 Color{1, 1, 1, n % 2 ? 0.06f : 0.1f}, sprite::Panel, 14);
        row->getComponent<Image>()->raycastTarget = false;  // a drag on a row scrolls the list
        label(e, "RecordLevel" + num, row, 10, 0, 100, kRowH - 8, num, 36, TextAlign::Left, colour::Gold);
        RecordsPage::Row r;
        r.time = label(e, "RecordTime" + num, row, 114, 0, 170, kRowH - 8, "--", 32, TextAlign::Left);
        r.watchTime = bind(iconButton(e, "WatchTimeBtn" + num, row, 290, 3, 72, sprite::Video, colour::Blue),
                           "WatchTime", n);
        r.drift = label(e, "RecordDrift" + num, row, 374, 0, 170, kRowH - 8, "--", 32, TextAlign::Left);
        r.watchDrift =
            bind(iconButton(e, "WatchDriftBtn" + num, row, 550, 3, 72, sprite::Video, colour::Blue),
                 "WatchDrift", n);
        r.car = label(e, "RecordCar" + num, row, 634, 0, 240, kRowH - 8, "", 26, TextAlign::Left);
        r.race = bind(button(e, "RaceGhostBtn" + num, row, 884, 3, 216, 72, "RACE GHOST", colour::Green, 26),
                      "RaceGhost", n);
        // Rows go in by level, so rows[n - 1] belongs to level n, while the buttons pass n itself,
        // counted from 1.
        rp->rows.push_back(r);
    }
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // A child of the view and not of the content, so it does not scroll away with the rows.
    rp->emptyText = label(e, "RecordsEmpty", view, 0, 150, kListW, 120,
                          "No records yet: finish a level and your best runs appear here.", 30);

    rp->backBtn =
        bind(backButton(button(e, "Records_BackBtn", page, 30, 630, 220, 80, "BACK", colour::Grey)), "Back");
    page->setActive(false);
    return rp;
}

}  // namespace skid::scenes
