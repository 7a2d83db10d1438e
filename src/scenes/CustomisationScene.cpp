// The customisation canvas: the options list with its six page buttons, the pages (wheels,
// paint with its four zones, tint, stance, vinyls with their three kinds, LED), their footers
// and confirmation windows, and the colour pickers standing in front of the garage camera.
#include "scenes/CustomisationScene.h"

#include <string>

#include "content/CarTable.h"
#include "content/CustomisePrices.h"
#include "content/VinylArt.h"
#include "customise/ButtonScrollManager.h"
#include "customise/ColorPicker.h"
#include "customise/ColorPickerData.h"
#include "customise/CustomisationUI.h"
#include "customise/LED_Customize.h"
#include "customise/PaintCustomize.h"
#include "customise/PickerFraming.h"
#include "customise/ShopRecords.h"
#include "customise/TintAndStance.h"
#include "customise/WheelCustomize.h"
#include "garage/CarSelectionHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/FitWidth.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/WheelCatalogue.h"
#include "scenes/UiKit.h"

namespace skid::scenes {

using namespace ui;

namespace {

// Canvas units, on pages that are 1280 by 720. A panel's children are placed from the panel's own
// corner, so a canvas position has to have kPanelX and kPanelY taken off before it is used inside
// a panel, as footer() does.
constexpr float kPanelX = 30, kPanelY = 120, kPanelW = 440;
// The back buttons' place at the top left of every page (over its panel's title row).
constexpr float kBackX = 40, kBackY = kPanelY + 4, kBackW = 120, kBack = 72;

// What every page builder shares: the engine, the canvas the pages hang on and the object that
// carries the navigator. Clicks are bound by component type name and operation name, both plain
// strings, so renaming an operation in a shop class means changing its string here too.
struct Builder {
    Engine& e;
    CarSelectionHandler& h;
    SceneObject* canvas;
    SceneObject* uiObj;
    CustomisationUI* ui;
    std::vector<SceneObject*> backs;  // navigation buttons, drawn over the page panels at the end

    // A button that passes its own name to the navigator.
    Button* nav(SceneObject* parent, const std::string& name, float x, float y, float w, float hgt,
                const std::string& caption, Color c = colour::Panel, float size = 28) {
        // The name does two jobs: it is the object's name and also the argument the click hands to
        // OnButtonClickEvent. Renaming a button here therefore changes what the navigator
        // receives.
        Button* b = button(e, name, parent, x, y, w, hgt, caption, c, size);
        b->onClick.bind(uiObj, "CustomisationUI", "OnButtonClickEvent", name);
        // Every button made here is kept, not just the ways back. buildCustomisation raises them
        // in this same order, so buttons under one parent keep their order among themselves.
        backs.push_back(b->object());
        // A page's way back (and the menu's DONE) is what the back key presses there.
        b->backAction = caption == "BACK" || caption == "DONE";
        return b;
    }
    Button* op(SceneObject* parent, const std::string& name, float x, float y, float w, float hgt,
               const std::string& caption, SceneObject* target, const char* type, const char* operation,
               Color c = colour::Green, float size = 28, Value arg = {}) {
        // A button that calls an operation on a component of `target`. The optional `arg` goes
        // along with the call; the wheel buttons use it to pass their index to ChangeWheel.
        Button* b = button(e, name, parent, x, y, w, hgt, caption, c, size);
        b->onClick.bind(target, type, operation, std::move(arg));
        return b;
    }
    SceneObject* panel(SceneObject* parent, const std::string& name, float h, const std::string& title) {
        // The title starts at x 150 to leave room for the back button. That button is a child of
        // the page, not of the panel: canvas x 40 to 160 is panel x 10 to 130, and canvas y 124 to
        // 196 is panel y 4 to 76. Content placed above y 80 or so would run under it.
        SceneObject* p =
            image(e, name, parent, kPanelX, kPanelY, kPanelW, h, Color{0.08f, 0.1f, 0.18f, 1}, "", 22);
        // The page's back button sits at the left of the title row (kBack high); the page's
        // content starts under it.
        label(e, name + "Title", p, 150, 4, kPanelW - 170, kBack, title, 28, TextAlign::Right, colour::Gold);
        return p;
    }
    // A hidden confirmation window with its strip and Yes and No.
    void confirmation(const std::string& name, SceneObject* target, const char* type, const char* yes,
                      const char* no, Handle<SceneObject>& window, Handle<SceneObject>& strip) {
        // The window is built on the canvas rather than on the page that sells, so hiding the page
        // does not hide an open window. `window` and `strip` are references to the shop's own
        // fields and are filled in at the end.
        SceneObject* inner = nullptr;
        SceneObject* w = popup(e, name, canvas, 560, 300, "ARE YOU SURE?", &inner);
        SceneObject* s = image(e, name + "Strip", inner, 0, 84, 560, 8, colour::Accent, sprite::Panel, 0);
        // The strip is made at the window's full width of 560 and then scaled to nothing in x, so
        // it starts empty and an x scale of 1 is a full strip.
        s->transform().localScale = {0, 1, 1};
        op(inner, name + "Yes", 60, 180, 200, 80, "YES", target, type, yes);
        op(inner, name + "No", 300, 180, 200, 80, "NO", target, type, no, colour::Grey);
        w->setActive(false);
        window = w;
        strip = s;
    }
    // An Install button that turns into "INSTALLED" while what it sells is on the car.
    Button* install(SceneObject* parent, const std::string& name, float x, float y, float w, float hgt,
                    SceneObject* target, const char* type, const char* operation, float size = 30) {
        // Built on op(), so the click goes straight to the shop's operation. The InstallButton
        // component added to the same object holds the two colours and the caption it needs to
        // switch between the two looks.
        Button* b = op(parent, name, x, y, w, hgt, "INSTALL", target, type, operation, colour::Green, size);
        auto* state = b->object()->addComponent<InstallButton>();
        state->installColour = colour::Green;
        state->installedColour = colour::Grey;
        // The caption is found by the button's name plus "Text", so this relies on button() naming
        // its text child that way.
        state->caption = b->object()->findChild(name + "Text")->getComponent<Text>();
        return b;
    }
    // A footer with a price and an Install button, hidden until the picker is pressed.
    SceneObject* footer(SceneObject* parent, const std::string& name, int price, SceneObject* target,
                        const char* type, const char* install, Handle<Text>* priceOut = nullptr) {
        // The place is given on the canvas and turned into panel coordinates: 440 - 30 = 410 and
        // 600 - 120 = 480. The footer thus covers canvas y 600 to 700, clear of the options bar,
        // which ends at 509 + 76 = 585, and it is hidden along with its panel.
        SceneObject* f = image(e, name, parent, 440 - kPanelX, 600 - kPanelY, 420, 100, Color{0, 0, 0, 0.55f},
                               sprite::Panel, 20);
        image(e, name + "Coin", f, 20, 26, 48, 48, colour::Gold, sprite::Coin, 0);
        Text* t = label(e, name + "Price", f, 74, 0, 130, 100, std::to_string(price), 34, TextAlign::Left);
        // The price text is handed back only to callers that ask for it; the paint zones and the
        // LED page both do, to store it in their shop.
        if (priceOut) *priceOut = t;
        // `this->` is needed because the parameter `install`, an operation name, hides the method
        // of the same name.
        this->install(f, name + "Install", 210, 14, 190, 72, target, type, install);
        f->setActive(false);
        return f;
    }
};

// One colour picker: hue bar, saturation-brightness square, the cars' swatches, the receiver.
template <class Receiver>
SceneObject* buildPicker(Engine& e, SceneObject* camera, const std::string& name,
                         const std::vector<Color>& carColours, std::vector<Handle<SceneObject>>& swatches) {
    // The picker is a child of the camera, so it moves with the view: 2.3 to the right, 0.15 up
    // and 4 ahead before PickerFraming has its say. `Receiver` is the one thing that differs in
    // kind between the pickers; it decides which part of the car the colour goes to.
    SceneObject* root = e.createObject(name, camera);
    root->transform().localPosition = {2.3f, 0.15f, 4.0f};
    // Turned half round in its plane, so that full hue, saturation and brightness (the box's
    // minimum corner) sit at the top right as the player sees it.
    root->transform().setLocalEulerAngles({0, 0, 180});
    root->addComponent<Receiver>();
    root->addComponent<PickerFraming>();
    // Makes one part of the picker as a child of the root. Because the root is turned half round,
    // a positive y here is lower on the screen and a positive x is further left, while z is
    // untouched, so a smaller z is still nearer the camera.
    auto solid = [&](const std::string& n, std::shared_ptr<const Mesh> mesh, Vec3 at, Vec3 scale,
                     std::shared_ptr<Material> m) {
        SceneObject* o = e.createObject(n, root);
        o->transform().localPosition = at;
        o->transform().localScale = scale;
        auto* r = o->addComponent<Renderer>();
        r->mesh = std::move(mesh);
        r->castShadows = false;
        r->setSharedMaterial(std::move(m));
        return o;
    };
    // Each call makes a new material, so recolouring one part does not touch the others.
    auto unlit = [](Color c, const std::string& tex = "") {
        auto m = std::make_shared<Material>("Picker", ShaderKind::Unlit);
        m->setColor(c);
        if (!tex.empty()) m->setTexture("_MainTex", tex);
        return m;
    };

    // The square: a pure-hue background with the saturation and brightness shade over it.
    auto background = unlit(Color{1, 0, 0, 1});
    // With the half turn, the square's centre at y -0.25 ends up 0.15 + 0.25 = 0.40 above the
    // camera's axis, and the hue bar's at y 0.78 ends up 0.15 - 0.78 = -0.63, which is below it.
    SceneObject* sq = solid(name + "SB", Mesh::box(), {0, -0.25f, 0}, {1.5f, 1.5f, 0.02f}, background);
    // Of the picker's parts only this square and the hue bar are given colliders; the shade, the
    // thumbs and the swatches lie in front or beside them without one.
    sq->addComponent<BoxCollider>();
    auto shade = unlit(Color{1, 1, 1, 1}, VinylArt::saturationBrightnessTexture);
    shade->renderQueue = 3000;
    // The square's front face is at z -0.01 and this thin box spans -0.013 to -0.011, so the shade
    // sits just in front of the hue background without touching it. Making either box thicker
    // would close that gap.
    solid(name + "SBShade", Mesh::box(), {0, -0.25f, -0.012f}, {1.5f, 1.5f, 0.002f}, shade);
    SceneObject* sqThumb = solid(name + "SBThumb", Mesh::sphere(), {0, -0.25f, -0.08f}, {0.13f, 0.13f, 0.13f},
                                 unlit(Color{1, 1, 1, 1}));
    // The rim's numbers are relative to the thumb it is hung on: 0.13 x 1.35 gives a black ball
    // about 0.18 across, and 0.3 x 0.13 puts it about 0.04 behind the white one. The white ball
    // still stands out in front, which leaves a black ring round it, and the rim follows the thumb
    // when it moves.
    solid(name + "SBThumbRim", Mesh::sphere(), {0, 0, 0.3f}, {1.35f, 1.35f, 1.35f}, unlit(Color{0, 0, 0, 1}))
        ->setParent(sqThumb, false);
    // This is the same material object the square is drawn with, not a copy, so a hue set through
    // it shows on the square behind the shade.
    sq->addComponent<ColorSaturationBrightnessPicker>()->backgroundMaterial = background;
    auto* sqDrag = sq->addComponent<Draggable>();
    sqDrag->thumb = sqThumb;

    // The hue bar under it.
    SceneObject* bar = solid(name + "Hue", Mesh::box(), {0, 0.78f, 0}, {1.5f, 0.2f, 0.02f},
                             unlit(Color{1, 1, 1, 1}, VinylArt::hueBarTexture));
    bar->addComponent<BoxCollider>();
    SceneObject* barThumb = solid(name + "HueThumb", Mesh::box(), {0, 0.78f, -0.04f}, {0.07f, 0.32f, 0.03f},
                                  unlit(Color{1, 1, 1, 1}));
    bar->addComponent<ColorHuePicker>();
    auto* barDrag = bar->addComponent<Draggable>();
    barDrag->thumb = barThumb;
    // Hue needs one axis, so only the bar's thumb is held in y; the square's thumb needs both, for
    // saturation and brightness.
    barDrag->fixY = true;

    // Each car's swatch, shown only for the current car.
    for (size_t i = 0; i < carColours.size(); ++i) {
        // All the swatches lie in the same place, so no more than one of them should be active at
        // a time. They start hidden.
        SceneObject* s = solid(name + "Swatch" + std::to_string(i), Mesh::box(), {0, 1.18f, 0},
                               {0.6f, 0.26f, 0.02f}, unlit(carColours[i]));
        // The indicator's number, the place in `swatches` and the place in `carColours` are all
        // the car's index. Skipping a car in one of them would show the wrong colour for each car
        // after it.
        s->addComponent<ColorIndicator>()->ColorIndicatorNum = int(i);
        s->setActive(false);
        swatches.emplace_back(s);
    }
    // Hidden once it is complete; the caller stores the returned root so that the picker can be
    // shown for its page.
    root->setActive(false);
    return root;
}

void buildPaint(Builder& b, CustomisationUI& ui, const CustomisePrices& prices) {
    SceneObject* page = box(b.e, "Paint_Obj", b.canvas, 0, 0, 1280, 720);
    ui.Paint_Obj = page;
    // One PaintCustomize on the page serves all four zones, so the buttons in every zone panel are
    // bound to `page` and not to their own panel.
    auto* shop = page->addComponent<PaintCustomize>();
    shop->fullBodyPaintCost = prices.fullBodyPaint;
    shop->bodyPaintCost = prices.bodyPaint;
    shop->topPaintCost = prices.topPaint;
    shop->engineDoorPaintCost = prices.engineDoorPaint;
    // The zone list and the four zone panels share this one back button. It is made before the
    // panels that cover its place, which is why it has to be raised at the end.
    b.nav(page, "PaintObj_Backbtn", kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24);

    // Unlike the zone panels, the list is left active, so it is what stands on the page when the
    // page is first shown.
    SceneObject* list = b.panel(page, "paintTypeObj", 420, "PAINT");
    ui.paintTypeObj = list;
    const char* zones[4][2] = {{"PaintFullBodyBtn", "FULL BODY"},
                               {"PaintBodyBtn", "BODY"},
                               {"PaintEngineDoorBtn", "BONNET"},
                               {"PaintTopBtn", "ROOF"}};
    // The rows start at y 90, 170, 250 and 330; the last ends at 402, inside the panel's 420. A
    // fifth zone would need a taller panel.
    for (int i = 0; i < 4; ++i)
        b.nav(list, zones[i][0], 40, 90 + 80 * float(i), 360, 72, zones[i][1], colour::Blue);

    // One row holds all that differs between the zones, with member pointers saying which fields
    // of the navigator and the shop to fill. Rows are filled by position, so a new member must be
    // added at the same place in each of them. The operation names must match the shop's spelling
    // letter for letter.
    struct Zone {
        const char* page;
        const char* title;
        Handle<SceneObject> CustomisationUI::*uiPage;
        const char* footer;
        Handle<SceneObject> PaintCustomize::*footerField;
        int price;
        const char* install;
        const char* yes;
        const char* no;
        const char* window;
        Handle<SceneObject> PaintCustomize::*windowField;
        Handle<SceneObject> PaintCustomize::*stripField;
        Handle<Text> PaintCustomize::*costText;
        Handle<Text> PaintCustomize::*balanceText;
    } rows[] = {
        {"fullyBodyCustomize", "FULL BODY PAINT", &CustomisationUI::fullyBodyCustomize,
         "fullbodyCustomizeFooter", &PaintCustomize::fullbodyCustomizeFooter, prices.fullBodyPaint,
         "FullBody_InstallBtnClicked", "FullBody_YesBtnClicked", "FullBody_NoBtnClicked",
         "fullBoodyConfirmationWindow", &PaintCustomize::fullBoodyConfirmationWindow,
         &PaintCustomize::fullBodyConfirmationStrip, &PaintCustomize::fullBodyCostText,
         &PaintCustomize::totalcoins_FullBodyText},
        {"bodyCustomize", "BODY PAINT", &CustomisationUI::bodyCustomize, "bodyCustomizeFooter",
         &PaintCustomize::bodyCustomizeFooter, prices.bodyPaint, "Body_InstallBtnClicked",
         "Body_YesBtnClicked", "Body_NoBtnClicked", "bodyConfirmationWindow",
         &PaintCustomize::bodyConfirmationWindow, &PaintCustomize::bodyConfirmationStrip,
         &PaintCustomize::bodyCostText, &PaintCustomize::totalCoins_Bodytext},
        {"EngineDoorCustomize", "BONNET PAINT", &CustomisationUI::EngineDoorCustomize,
         "engineDoorCustomizeFooter", &PaintCustomize::engineDoorCustomizeFooter, prices.engineDoorPaint,
         "CarEngine_InstallBtnClicked", "Engine_YesBtnClicked", "Engine_NoBtnClicked",
         "engineDoorConfirmationWindow", &PaintCustomize::engineDoorConfirmationWindow,
         &PaintCustomize::engineDoorConfirmationStrip, &PaintCustomize::carEngineCostText,
         &PaintCustomize::totalCoins_carEngineText},
        {"carTopCustomize", "ROOF PAINT", &CustomisationUI::carTopCustomize, "topCustomizeFooter",
         &PaintCustomize::topCustomizeFooter, prices.topPaint, "CarTop_InstallBtnClicked",
         "Top_YesBtnClicked", "Top_NoBtnClicked", "topConfirmationWindow",
         &PaintCustomize::topConfirmationWindow, &PaintCustomize::topConfirmationStrip,
         &PaintCustomize::carTopCostText, &PaintCustomize::totalCoins_cartoptext},
    };
    for (const Zone& z : rows) {
        SceneObject* zp = b.panel(page, z.page, 256, z.title);
        label(b.e, std::string(z.page) + "Hint", zp, 20, 86, kPanelW - 40, 70, "DRAG THE COLOUR ON THE RIGHT",
              24, TextAlign::Center, colour::Text);
        SceneObject* bal = image(b.e, std::string(z.page) + "Balance", zp, 110, 156, 220, 46,
                                 Color{1, 1, 1, 0.12f}, sprite::Panel, 23);
        image(b.e, std::string(z.page) + "BalanceIcon", bal, 6, 3, 40, 40, colour::Gold, sprite::Coin, 0);
        shop->*z.balanceText =
            label(b.e, std::string(z.page) + "Coins", bal, 52, 0, 160, 46, "0", 26, TextAlign::Left);
        Handle<Text> price;
        // The footer is a child of the zone's panel, but its Install button calls the shop on
        // `page`. The price text comes back through the local handle and is then stored in the
        // field the row names.
        shop->*z.footerField = b.footer(zp, z.footer, z.price, page, "PaintCustomize", z.install, &price);
        shop->*z.costText = price;
        b.confirmation(z.window, page, "PaintCustomize", z.yes, z.no, shop->*z.windowField,
                       shop->*z.stripField);
        // Every zone starts hidden; the navigator gets the handle it needs to show it.
        zp->setActive(false);
        ui.*z.uiPage = zp;
    }
    page->setActive(false);
}

void buildWheels(Builder& b, CustomisationUI& ui, const CustomisePrices& prices) {
    SceneObject* page = box(b.e, "Wheels_Obj", b.canvas, 0, 0, 1280, 720);
    ui.Wheels_Obj = page;
    b.nav(page, "wheelObj_Backbtn", kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24);
    SceneObject* p = b.panel(page, "WheelsPanel", 560, "WHEELS");
    auto* shop = page->addComponent<WheelCustomize>();
    const int n = WheelCatalogue::count();
    SceneObject* grid = box(b.e, "wheelGrid", p, 20, 80, 400, 380);
    for (int i = 0; i < n; ++i) {
        // When there are fewer prices than wheels, the remaining wheels cost the same as the last
        // one listed: with 3 prices, wheel 5 takes index min(5, 2) = 2. With no prices at all
        // every wheel costs 0, and the index into the empty list is never formed.
        int price = prices.wheels.empty()
                        ? 0
                        : prices.wheels[size_t(std::min<int>(i, int(prices.wheels.size()) - 1))];
        // The price and the button are both added once per wheel, so one wheel index serves both
        // lists.
        shop->wheelPrice.push_back(price);
        // Two columns, filled left to right: wheel 3 goes to x 202, y 76. The 400 by 380 grid box
        // holds five rows, ten wheels, the last ending at 4 x 76 + 72 = 376.
        float x = float(i % 2) * 202, y = float(i / 2) * 76;
        // The button's own caption is left empty because the name and the price are two separate
        // labels laid on it. The wheel's index travels with the click as ChangeWheel's argument.
        Button* w = b.op(grid, "Wheel" + std::to_string(i), x, y, 196, 72, "", page, "WheelCustomize",
                         "ChangeWheel", colour::Panel, 24, i);
        label(b.e, "Wheel" + std::to_string(i) + "Name", w->object(), 8, 7, 180, 28,
              WheelCatalogue::model(i).name, 18);
        label(b.e, "Wheel" + std::to_string(i) + "Price", w->object(), 8, 39, 180, 24,
              std::to_string(price) + " COINS", 18, TextAlign::Center, colour::Gold);
        shop->wheelSelectBtnAry.emplace_back(w->object());
    }
    // The selection icon lies over the chosen button as a glow.
    auto* icon =
        image(b.e, "selectedIcon", grid, 0, 0, 196, 72, Color{1, 0.82f, 0.25f, 0.4f}, sprite::Panel, 18)
            ->getComponent<Image>();
    // The icon is made after the buttons and covers one of them, so without this it would take the
    // press meant for the wheel beneath.
    icon->raycastTarget = false;
    // Only the image is switched off, not its object, so no wheel is marked until the image is
    // enabled again.
    icon->setEnabled(false);
    shop->selectedIcon = icon;
    image(b.e, "wheelPriceIcon", p, 30, 482, 44, 44, colour::Gold, sprite::Coin, 0);
    // Starts with the first wheel's price, or 0 if the catalogue is empty, since wheelPrice then
    // has no first entry.
    shop->wheelPriceText =
        label(b.e, "wheelPriceText", p, 80, 470, 130, 68,
              std::to_string(shop->wheelPrice.empty() ? 0 : shop->wheelPrice[0]), 32, TextAlign::Left);
    shop->installBtn = b.install(p, "InstallWheelBtn", 230, 468, 190, 72, page, "WheelCustomize",
                                 "InstallWheelBtnClicked", 28)
                           ->object();
    b.confirmation("wheelConfirmationWindow", page, "WheelCustomize", "YesBtnClicked", "NoBtnClicked",
                   shop->ConfirmationWindow, shop->confirmationStrip);
    page->setActive(false);
}

// Builds a caption, a slider and its percent text, taking up 44 + 72 = 116 units from `y`. The
// slider and its SliderManager are on one object, which is what the press and release are bound
// to.
SliderManager* slider(Builder& b, SceneObject* parent, const std::string& name, float y,
                      const std::string& caption, SliderType type, float start) {
    label(b.e, name + "Caption", parent, 20, y, 200, 40, caption, 26, TextAlign::Left);
    // A plain white hit area: the painter draws the track and knob over it.
    SceneObject* o = image(b.e, name, parent, 20, y + 44, 300, 72, Color{1, 1, 1, 1}, "", 0);
    auto* s = o->addComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 100;
    // The value is on the 0 to 100 scale: 85 puts the tint knob near the right end and 1.32 puts
    // the camber knob almost at the left. It is set before the manager is added and before press
    // and release are bound.
    s->setValue(start, false);
    Text* pct =
        label(b.e, name + "Percent", parent, 330, y + 44, 90, 72, "% 0", 28, TextAlign::Center, colour::Gold);
    auto* m = o->addComponent<SliderManager>();
    m->sliderType = type;
    m->slider = s;
    m->tintPercentText = pct;
    // The operation is spelled "SliderCliked", and the string has to follow that spelling.
    s->onPress.bind(o, "SliderManager", "SliderCliked");
    s->onRelease.bind(o, "SliderManager", "SliderReleased");
    return m;
}

void buildTintAndStance(Builder& b, CustomisationUI& ui, const CustomisePrices& prices) {
    SceneObject* tint = box(b.e, "WindowTint_Obj", b.canvas, 0, 0, 1280, 720);
    ui.WindowTint_Obj = tint;
    b.nav(tint, "windowTint_Backbtn", kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24);
    SceneObject* tp = b.panel(tint, "WindowTintPanel", 324, "WINDOW TINT");
    auto* tshop = tint->addComponent<WindowTintCustomize>();
    // The same price goes to the shop as the cost and to the label as text, here and on the other
    // pages, so the two agree as long as both come from `prices`.
    tshop->windowTintCost = prices.tint;
    // The tint slider is made first, so that the stance sliders made after it do not stand in
    // for it; the navigator and the shops find each slider by its type anyway.
    slider(b, tp, "windowTintSlider", 80, "GLASS SHADE", SliderType::WindowTint, 85);
    image(b.e, "windowTintCostIcon", tp, 30, 246, 44, 44, colour::Gold, sprite::Coin, 0);
    tshop->windowTintCostText = label(b.e, "windowTintCostText", tp, 80, 234, 130, 68,
                                      std::to_string(prices.tint), 32, TextAlign::Left);
    tshop->installBtn = b.install(tp, "windowTintInstallBtn", 230, 232, 190, 72, tint, "WindowTintCustomize",
                                  "InstallBtnClicked", 28)
                            ->object();
    b.confirmation("windowTintConfirmationWindow", tint, "WindowTintCustomize", "YesBtnClicked",
                   "NoBtnClicked", tshop->confirmationWindow, tshop->confirmationStrip);
    tint->setActive(false);

    SceneObject* st = box(b.e, "TuningStance_Obj", b.canvas, 0, 0, 1280, 720);
    ui.TuningStance_Obj = st;
    b.nav(st, "tuningStance_Backbtn", kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24);
    SceneObject* sp = b.panel(st, "TuningStancePanel", 450, "STANCE");
    auto* sshop = st->addComponent<TuningStanceCustomize>();
    sshop->costOfTuning = prices.stance;
    // The two sliders end at 80 + 116 = 196 and 206 + 116 = 322, which leaves the price row at 358
    // clear.
    slider(b, sp, "camberSlider", 80, "CAMBER", SliderType::Camber, 1.32f);
    slider(b, sp, "heightSlider", 206, "RIDE HEIGHT", SliderType::Height, 50);
    image(b.e, "costOfTuningIcon", sp, 30, 372, 44, 44, colour::Gold, sprite::Coin, 0);
    label(b.e, "stancePriceText", sp, 80, 360, 130, 68, std::to_string(prices.stance), 32, TextAlign::Left);
    sshop->installBtn = b.install(sp, "stanceInstallBtn", 230, 358, 190, 72, st, "TuningStanceCustomize",
                                  "InstallBtnClicked", 28)
                            ->object();
    // The stance sale asks first.
    SceneObject* inner = nullptr;
    // Built by hand instead of with confirmation(), because this window also has a price row and a
    // balance row. It is 20 taller, and its Yes and No sit at y 215 instead of 180.
    SceneObject* w = popup(b.e, "stanceConfirmationWindow", b.canvas, 560, 320, "BUY THIS STANCE?", &inner);
    SceneObject* strip =
        image(b.e, "stanceConfirmationStrip", inner, 0, 84, 560, 8, colour::Accent, sprite::Panel, 0);
    strip->transform().localScale = {0, 1, 1};
    label(b.e, "costOfTuningLabel", inner, 40, 100, 200, 60, "PRICE", 28, TextAlign::Left);
    // This field and totalMoneyText hold the label's object, not its Text, hence the object() call
    // at the end of each.
    sshop->costOfTuningCostText =
        label(b.e, "costOfTuningCostText", inner, 240, 100, 280, 60, "0", 32, TextAlign::Right, colour::Gold)
            ->object();
    label(b.e, "totalMoneyLabel", inner, 40, 150, 200, 50, "YOU HAVE", 24, TextAlign::Left);
    sshop->totalMoneyText =
        label(b.e, "totalMoneyText", inner, 240, 150, 280, 50, "0", 28, TextAlign::Right)->object();
    b.op(inner, "stanceYesBtn", 60, 215, 200, 80, "YES", st, "TuningStanceCustomize", "YesBtnClicked");
    b.op(inner, "stanceNoBtn", 300, 215, 200, 80, "NO", st, "TuningStanceCustomize", "NoBtnClicked",
         colour::Grey);
    w->setActive(false);
    sshop->confirmationWindow = w;
    sshop->ConfirmationStrip = strip;
    st->setActive(false);
}

void buildVinyls(Builder& b, CustomisationUI& ui) {
    SceneObject* page = box(b.e, "Vinyl_Obj", b.canvas, 0, 0, 1280, 720);
    ui.Vinyl_Obj = page;
    // This component is on the page and is given the install buttons and cost boxes of the plain
    // and camouflage kinds, while each kind's panel has a ButtonScrollManager of its own.
    auto* shared = page->addComponent<VinylPaintingCustomize>();
    ui.vinyl_BackBtn =
        b.nav(page, "vinyl_Backbtn", kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24)->object();
    SceneObject* kinds = b.panel(page, "vinylTypesObj", 340, "VINYLS");
    ui.vinylTypesObj = kinds;
    b.nav(kinds, "plain_VinylBtn", 40, 90, 360, 72, "PLAIN", colour::Blue);
    b.nav(kinds, "colorful_VinylBtn", 40, 170, 360, 72, "COLOURFUL", colour::Blue);
    b.nav(kinds, "camougflage_vinylBtn", 40, 250, 360, 72, "CAMOUFLAGE", colour::Blue);

    // `names` points at the art's own list, so nothing is copied. The two sources count
    // differently: `texture` is called with designs from 1, while `names` is indexed from 0.
    struct Kind {
        const char* page;
        const char* title;
        const char* back;
        ScrollType type;
        const std::vector<std::string>* names;
        std::string (*texture)(int);
        Handle<SceneObject> CustomisationUI::*pageField;
        Handle<SceneObject> CustomisationUI::*backField;
    } rows[] = {
        {"plain_vinylType", "PLAIN VINYLS", "plaiVinyl_backbtn", ScrollType::PlainVinyl,
         &VinylArt::plainNames(), &VinylArt::plainTexture, &CustomisationUI::plain_vinylType,
         &CustomisationUI::plainvinyl_backbtn},
        {"colorful_vinylType", "COLOURFUL VINYLS", "colorfulVinyl_Backbtn", ScrollType::ColorfulVinyl,
         &VinylArt::colourfulNames(), &VinylArt::colourfulTexture, &CustomisationUI::colorful_vinylType,
         &CustomisationUI::colorfulvinyl_BackBtn},
        {"camougflage_vinylType", "CAMOUFLAGE", "camouflageVinyl_backbtn", ScrollType::CamouflageVinyl,
         &VinylArt::camouflageNames(), &VinylArt::camouflageTexture, &CustomisationUI::camougflage_vinylType,
         &CustomisationUI::camouflageVinyl_BackBtn},
    };
    for (const Kind& k : rows) {
        SceneObject* kp = b.panel(page, k.page, 436, k.title);
        ui.*k.pageField = kp;
        SceneObject* back =
            b.nav(page, k.back, kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24)->object();
        // The page's own back button and the three kinds' back buttons lie in exactly the same
        // place, so only one may be active at a time. These three start hidden and vinyl_BackBtn
        // starts shown.
        back->setActive(false);
        ui.*k.backField = back;
        auto* list = kp->addComponent<ButtonScrollManager>();
        list->scrollType = k.type;
        // The same design count is used for each kind, but the cards and `pos` below follow the
        // length of the names list. Keep the two in step when adding a design.
        list->totalMaterials = VinylArt::kDesigns;
        // The list: one card per position, 0 being "none".
        SceneObject* view = image(b.e, std::string(k.page) + "View", kp, 80, 80, 280, 190,
                                  Color{0, 0, 0, 0.3f}, sprite::Panel, 16);
        // The view is 190 high, the height of one card, so with the mask a single card shows at a
        // time.
        view->addComponent<RectMask>();
        SceneObject* content =
            box(b.e, std::string(k.page) + "Content", view, 0, 0, 280, 190 * float(k.names->size() + 1));
        for (size_t i = 0; i <= k.names->size(); ++i) {
            float y = 190 * float(i);
            // The content offset that brings card i into the view: card 2 lies at y 380, so its
            // entry is -380. Entries are added for each card including "none", so the index in
            // `pos` is the card's position.
            list->pos.push_back(-y);
            if (i == 0) {
                label(b.e, std::string(k.page) + "None", content, 0, y, 280, 190, "NO VINYL", 30);
                continue;
            }
            // Neither the backing nor the art over it takes the pointer. The backing is made first
            // so that it shows behind designs with see-through parts.
            image(b.e, std::string(k.page) + "ArtBack" + std::to_string(i), content, 20, y + 14, 240, 120,
                  Color{0.25f, 0.3f, 0.4f, 1}, sprite::Panel, 10)
                ->getComponent<Image>()
                ->raycastTarget = false;
            image(b.e, std::string(k.page) + "Art" + std::to_string(i), content, 20, y + 14, 240, 120,
                  Color{1, 1, 1, 1}, k.texture(int(i)), 10)
                ->getComponent<Image>()
                ->raycastTarget = false;
            // Card i shows name i - 1, because card 0 is the "no vinyl" card: card 1 reads "1. "
            // and then the first name.
            label(b.e, std::string(k.page) + "Name" + std::to_string(i), content, 0, y + 140, 280, 44,
                  std::to_string(i) + ". " + (*k.names)[i - 1], 24);
        }
        list->contentObj = content;
        std::string prefix = k.type == ScrollType::PlainVinyl      ? "Plain"
                             : k.type == ScrollType::ColorfulVinyl ? "Colourful"
                                                                   : "Camouflage";
        // Each side of the card, a finger wide.
        Button* down = b.op(kp, prefix + "VinylDown", 4, 139, 72, 72, "<", kp, "ButtonScrollManager",
                            "NextbtnClicked", colour::Accent, 36);
        Button* up = b.op(kp, prefix + "VinylUp", 364, 139, 72, 72, ">", kp, "ButtonScrollManager",
                          "PrevBtnClicked", colour::Accent, 36);
        // The names run against the arrows: "<" is NextBtn and calls NextbtnClicked, and ">" is
        // PrevBtn and calls PrevBtnClicked. Field and operation agree with each other, so change
        // both together or neither.
        list->NextBtn = down->object();
        list->PrevBtn = up->object();
        // The price and the install button.
        SceneObject* cost =
            image(b.e, prefix + "VinylCost", kp, 30, 298, 180, 60, Color{1, 1, 1, 0.12f}, sprite::Panel, 30);
        image(b.e, prefix + "VinylCostIcon", cost, 8, 8, 44, 44, colour::Gold, sprite::Coin, 0);
        label(b.e, prefix + "VinylCostText", cost, 58, 0, 120, 60, "0", 30, TextAlign::Left);
        cost->setActive(false);
        // Despite its name, this holds the whole cost box, so switching it on or off takes the
        // coin and the number with it.
        list->VinylCostText = cost;
        // The colourful kind gets a note and nothing to buy with: its InstallBtn,
        // confirmationWindow and confirmationStrip are not filled in here, so code in the scroll
        // manager cannot count on them for every kind.
        if (k.type == ScrollType::ColorfulVinyl) {
            label(b.e, "colourfulVinylNote", kp, 20, 370, 400, 50, "COMING SOON TO THE SHOP", 22,
                  TextAlign::Center, colour::Gold);
        } else {
            bool plain = k.type == ScrollType::PlainVinyl;
            // Bound to the kind's own panel, where its ButtonScrollManager is, so the sale uses
            // that list's position. The plain operation is spelled "PlainViyl" and the string has
            // to match.
            Button* install =
                b.install(kp, prefix + "VinylInstallBtn", 230, 292, 190, 72, kp, "ButtonScrollManager",
                          plain ? "PlainViyl_InstallBtnClicked" : "CamouflageVinyl_InstallBtnClicked", 28);
            install->object()->setActive(false);
            // The list and the page's shared component both get this same button, and the cost box
            // likewise, so a change made through one is seen by the other.
            list->InstallBtn = install->object();
            (plain ? shared->plainVinylInstallBtn : shared->camouflageVinylInstallBtn) = install->object();
            (plain ? shared->plainVinylInstallCost : shared->camouflageVinylInstallCost) = cost;
            // The operation names are not regular: the camouflage No is "Camouflage_NoBtnClicked",
            // without the "Vinyl" that the other three have, so they cannot be put together from
            // the prefix.
            b.confirmation(prefix + "VinylConfirmationWindow", kp, "ButtonScrollManager",
                           plain ? "PlainVinyl_YesBtnClicked" : "CamouflageVinyl_YesBtnClicked",
                           plain ? "PlainVinyl_NoBtnClicked" : "Camouflage_NoBtnClicked",
                           list->confirmationWindow, list->confirmationStrip);
        }
        kp->setActive(false);
    }
    page->setActive(false);
}

// The simplest page: one panel and no list of zones. The LED footer writes its price text straight
// into the shop's field, and the shop is on the page, so that is the target of all its buttons.
void buildLed(Builder& b, CustomisationUI& ui, const CustomisePrices& prices) {
    SceneObject* page = box(b.e, "LED_Obj", b.canvas, 0, 0, 1280, 720);
    ui.LED_Obj = page;
    b.nav(page, "led_Backbtn", kBackX, kBackY, kBackW, kBack, "BACK", colour::Grey, 24);
    SceneObject* p = b.panel(page, "LEDPanel", 256, "LED LIGHTS");
    label(b.e, "LEDHint", p, 20, 86, kPanelW - 40, 70, "DRAG THE COLOUR ON THE RIGHT", 24);
    auto* shop = page->addComponent<LED_Customize>();
    shop->ledCost = prices.led;
    shop->footer =
        b.footer(p, "LEDfooter", prices.led, page, "LED_Customize", "InstallBtnClicked", &shop->ledCostText);
    b.confirmation("ledConfirmationWindow", page, "LED_Customize", "YesBtnClicked", "NoBtnClicked",
                   shop->confirmationWindow, shop->confirmationStrip);
    page->setActive(false);
}

}  // namespace

// Builds everything once, in an order that matters: the navigator first, then the pages that fill
// its fields, then the pickers, and last the components that copy the picker handles.
void buildCustomisation(Engine& e, CarSelectionHandler& h, SceneObject* canvas, SceneObject* camera,
                        const std::vector<CarEntry>& cars) {
    const CustomisePrices prices = CustomisePrices::load();
    // Added before any button, since nav() binds to a CustomisationUI on the canvas. In the
    // Builder below, the canvas is therefore both the parent of the pages and the navigator's
    // object.
    auto* ui = canvas->addComponent<CustomisationUI>();
    Builder b{e, h, canvas, canvas, ui, {}};

    // The page buttons and DONE in one bar: where the canvas is narrow the bar sits in its
    // middle and the buttons narrow, keeping their height and their text's size.
    SceneObject* bar = box(e, "OptionsBar", canvas, 165, 509, 1090, 76);
    auto* fit = bar->addComponent<FitWidth>();
    fit->uniform = false;
    // The six page buttons have a box of their own inside the bar: 5 x 160 + 150 = 950. DONE is a
    // child of the bar, at 960, so hiding the options box leaves DONE in place.
    SceneObject* options = box(e, "AllOptions_obj", bar, 0, 0, 950, 76);
    ui->AllOptions_obj = options;
    const char* pages[6][2] = {{"WheelsBtn", "WHEELS"},   {"paintBtn", "PAINT"},
                               {"windowTintBtn", "TINT"}, {"TuningstanceBtn", "STANCE"},
                               {"vinylBtn", "VINYL"},     {"LedBtn", "LED"}};
    for (int i = 0; i < 6; ++i)
        b.nav(options, pages[i][0], 160 * float(i), 0, 150, 76, pages[i][1], colour::Accent, 28);
    ui->allObj_BackBtn = b.nav(bar, "AllObj_BackBtn", 960, 0, 130, 76, "DONE", colour::Grey, 28)->object();
    // Copied as it is at this moment, so the car selection must already have its back button when
    // this function is called.
    ui->carSelectionBackBtn = h.carSelectionBackBtn;

    buildWheels(b, *ui, prices);
    buildPaint(b, *ui, prices);
    buildTintAndStance(b, *ui, prices);
    buildVinyls(b, *ui);
    buildLed(b, *ui, prices);
    // Must wait until all pages are built. A button moves to the end of its own parent's children,
    // so it comes after the panels there that were made later and cover its place.
    for (SceneObject* o : b.backs) o->setAsLastSibling();

    // The pickers, one per zone, and the swatch table.
    auto* data = canvas->addComponent<ColorPickerData>();
    // One entry per car in each list, in the order of `cars`, so an index in them is the car's
    // index.
    std::vector<Color> body, roof, bonnet, led;
    for (const CarEntry& c : cars) {
        body.push_back(c.colours.body);
        roof.push_back(c.colours.roof);
        bonnet.push_back(c.colours.bonnet);
        led.push_back(c.colours.led);
    }
    // Without a camera there is nothing to hang the pickers on: none is made, and the picker
    // handles and swatch lists stay as they were.
    if (camera) {
        // The full-body and body pickers both take the car's body colour for their swatches, but
        // each fills its own swatch list.
        ui->carFullBodyColorPicker = buildPicker<CarFullBodyColorReceiver>(
            e, camera, "FullBodyPicker", body, data->carFullBodyColorIndicatorAry);
        ui->carBodyColorPicker =
            buildPicker<CarBodyColorReceiver>(e, camera, "BodyPicker", body, data->carBodyColorIndicatorAry);
        ui->carEngineDoorColorPicker = buildPicker<CarEngineDoorColorReceiver>(
            e, camera, "EngineDoorPicker", bonnet, data->carEngineDoorColorIndicatorAry);
        ui->carTopColorPicker =
            buildPicker<CarTopColorReceiver>(e, camera, "TopPicker", roof, data->carTopColorIndicatorAry);
        ui->carLEDColorPicker =
            buildPicker<CarLEDDoorColorReceiver>(e, camera, "LEDPicker", led, data->carLEDColorIndicatorAry);
        // Only possible after the pickers are built; taken earlier, these would be copies of unset
        // handles.
        data->fullBodyColorPicker = ui->carFullBodyColorPicker;
        data->bodyColorPicker = ui->carBodyColorPicker;
        data->topColorPicker = ui->carTopColorPicker;
        data->engineDoorColorPicker = ui->carEngineDoorColorPicker;
    }
    // Comes after the camera block for the same reason, as it copies the navigator's four paint
    // picker handles. With no camera it gets them unset.
    auto* switcher = canvas->addComponent<Customizatio_UI_Handler>();
    switcher->CarBodyColorPicker = ui->carBodyColorPicker;
    switcher->CarTopColorPicker = ui->carTopColorPicker;
    switcher->CarEngineDoorColorPicker = ui->carEngineDoorColorPicker;
    switcher->CarFullBodyColorPicker = ui->carFullBodyColorPicker;

    // The short message a purchase shows when the coins run short.
    auto* msg = canvas->addComponent<ShopMessage>();
    Text* t = label(e, "ShopMessageText", canvas, 340, 300, 600, 90, "NOT ENOUGH COINS", 44,
                    TextAlign::Center, colour::Red);
    t->outlineColor = Color{0, 0, 0, 0.9f};
    // Only the text is hidden. The ShopMessage component is on the canvas, so it stays active and
    // can show the text when needed.
    t->object()->setActive(false);
    msg->messageText = t;
}

}  // namespace skid::scenes
