// The garage "0_CarSelection": a lit showroom with the turning stand, the orbiting camera,
// the showroom canvas, the customisation canvas, the store page and the gift popup.
#include <algorithm>
#include <cmath>

#include "content/CarTable.h"
#include "content/DataFiles.h"
#include "garage/ButtonHighLightScript.h"
#include "garage/CameraControllesAssaults.h"
#include "garage/CarSelectionHandler.h"
#include "garage/RotatePlane.h"
#include "garage/StoreBtnHighlight.h"
#include "garage/StorePage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/FitWidth.h"
#include "platform/ui/NarrowLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/CustomisationScene.h"
#include "scenes/PurchaseFeedbackUi.h"
#include "scenes/SceneLook.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsUi.h"
#include "scenes/UiKit.h"
#include "shell/SceneMusic.h"
#include "shell/UiMotion.h"

namespace skid::scenes {

using namespace ui;

namespace {

const Color kGem = Color::hex(0x55e0ff);

SceneObject* solid(Engine& e, const std::string& name, SceneObject* parent, std::shared_ptr<const Mesh> mesh,
                   Vec3 pos, Vec3 scale, Color color) {
    SceneObject* o = e.createObject(name, parent);
    o->transform().localPosition = pos;
    o->transform().localScale = scale;
    auto* r = o->addComponent<Renderer>();
    r->mesh = std::move(mesh);
    r->material().setColor(color);
    return o;
}

void buildShowroom(Engine& e, CarSelectionHandler& h) {
    renderSettings(e).sky = Color::hex(0x1b2236);
    renderSettings(e).ambient = Color{0.45f, 0.45f, 0.5f, 1};
    renderSettings(e).fog = false;
    addSun(e, {50, -30, 0}, 0.9f);
    // Studio lights on the car: a warm key high in front to the left, a cool rim behind to
    // the right that outlines the roof and tail, a faint fill low on the other side.
    auto lamp = [&](const char* name, Vec3 at, Color colour, float intensity, float range) {
        SceneObject* o = e.createObject(name);
        o->transform().localPosition = at;
        auto* l = o->addComponent<Light>();
        l->type = LightType::Point;
        l->color = colour;
        l->intensity = intensity;
        l->range = range;
    };
    lamp("KeyLight", {-3.2f, 4.2f, -3.4f}, Color::hex(0xfff1dc), 1.6f, 11);
    lamp("RimLight", {3.0f, 3.4f, 3.8f}, Color::hex(0xbcd4ff), 1.3f, 9);
    lamp("FillLight", {3.6f, 1.4f, -2.6f}, Color::hex(0xdfe6f2), 0.5f, 8);

    SceneObject* room = e.createObject("Showroom");
    solid(e, "Floor", room, Mesh::plane(), {0, 0, 0}, {60, 1, 60}, Color::hex(0x2a2f3a));
    SceneObject* ground = e.createObject("FloorCollider", room);
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->transform().localScale = {60, 1, 60};
    ground->addComponent<BoxCollider>();
    solid(e, "BackWall", room, Mesh::box(), {0, 6, 14}, {40, 12, 0.5f}, Color::hex(0x39415a))
        ->addComponent<BoxCollider>();
    solid(e, "LeftWall", room, Mesh::box(), {-16, 6, 0}, {0.5f, 12, 30}, Color::hex(0x323a50))
        ->addComponent<BoxCollider>();
    solid(e, "RightWall", room, Mesh::box(), {16, 6, 0}, {0.5f, 12, 30}, Color::hex(0x323a50))
        ->addComponent<BoxCollider>();
    solid(e, "LightStrip", room, Mesh::box(), {0, 11.5f, 13.6f}, {30, 0.3f, 0.2f}, Color::hex(0xffd9a0))
        ->getComponent<Renderer>()
        ->material()
        .shader = ShaderKind::Emissive;
    SceneObject* stand =
        solid(e, "Stand", room, Mesh::cylinder(), {0, 0.15f, 0}, {7, 0.3f, 7}, Color::hex(0x596275));
    stand->addComponent<RotatePlane>();
    // The car stands on the stand as a physics body; a kinematic stand carries it round.
    stand->addComponent<BoxCollider>();
    stand->addComponent<Rigidbody>()->setKinematic(true);
    // A slim glowing edge: with the car framed close, a broad band would crowd it.
    MeshBuilder edge;
    const int segments = 72;
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * float(i) / segments, a1 = 6.2831853f * float(i + 1) / segments;
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        edge.quad(d0 * 0.47f, d1 * 0.47f, d1 * 0.5f, d0 * 0.5f, {0, 1, 0});
    }
    solid(e, "StandRing", stand, edge.finish("standEdge"), {0, 0.52f, 0}, {1.02f, 1, 1.02f}, colour::Accent)
        ->getComponent<Renderer>()
        ->material()
        .shader = ShaderKind::Emissive;

    SceneObject* spawn = e.createObject("carSpawnPosition");
    spawn->transform().localPosition = {0, 1.2f, 0};
    spawn->transform().setEulerAngles({0, 150, 0});
    SceneObject* correct = e.createObject("carCorrectPos");
    correct->transform().localPosition = {0, 0.9f, 0};
    h.carSpawnPosition = spawn;
    h.carCorrectPos = correct;

    // The camera orbits the car: the pivot turns, the camera and its anchors ride on it.
    SceneObject* pivot = e.createObject("CameraPivot");
    pivot->transform().localPosition = {0, 1.0f, 0};
    auto* cam = pivot->addComponent<CameraControllesAssaults>();
    cam->_minYAngle = -12;
    cam->_maxYAngle = 25;
    cam->sensitivityX = 1.5f;
    cam->tweenSpeed = 0.8f;
    auto anchor = [&](const char* name, Vec3 pos, Vec3 euler) {
        SceneObject* a = e.createObject(name, pivot);
        a->transform().localPosition = pos;
        a->transform().setLocalEulerAngles(euler);
        return a;
    };
    // Close enough that the car fills the space between the panels, looking down on it a little;
    // a step to the left puts it right of the middle, clear of the name and ratings.
    SceneObject* original = anchor("originalCamPos", {-0.75f, 1.2f, -6.1f}, {17, 0, 0});
    cam->originalCamPos = original;
    cam->Wheel_camPos = anchor("Wheel_camPos", {-3.2f, 0.2f, -3.0f}, {4, 45, 0});
    cam->FullbodyPaint_camPos = anchor("FullbodyPaint_camPos", {-5.0f, 2.0f, -5.5f}, {12, 42, 0});
    cam->bodyPaint_camPos = anchor("bodyPaint_camPos", {-5.5f, 0.8f, 0.0f}, {4, 90, 0});
    cam->engineDooePaint_camPos = anchor("engineDooePaint_camPos", {0, 2.6f, -5.0f}, {24, 0, 0});
    cam->topPaint_camPos = anchor("topPaint_camPos", {0, 5.0f, -3.5f}, {52, 0, 0});
    cam->drive_camPos = anchor("drive_camPos", {0, 1.0f, -4.0f}, {4, 0, 0});
    // Straight on and further back than the showroom view: an orbit only pitches it, and the
    // picker in front of it stays above the stand at the orbit's upper bound.
    cam->led_camPos = anchor("led_camPos", {-0.75f, 1.8f, -8.5f}, {15, 0, 0});
    SceneObject* camera = e.createObject("myCamera", pivot);
    camera->transform().localPosition = original->transform().localPosition;
    camera->transform().localRotation = original->transform().localRotation;
    auto* c = camera->addComponent<Camera>();
    c->fieldOfView = 55;
    c->minAspect = 16.0f / 9.0f;  // at 4:3 the car keeps clear of the ratings panel
    c->background = Color::hex(0x1b2236);
    cam->myCamera = camera;
    cam->_targetCamera = c;
}

// A rating row: label, bar and percentage text; returns the percentage label.
Text* ratingRow(Engine& e, SceneObject* panel, const std::string& name, float y, const std::string& caption,
                Handle<Image>& barOut) {
    label(e, name + "Label", panel, 20, y, 120, 36, caption, 24, TextAlign::Left);
    image(e, name + "Back", panel, 140, y + 8, 170, 20, Color{1, 1, 1, 0.15f}, sprite::Panel, 10);
    auto* bar = image(e, name + "Bar", panel, 140, y + 8, 170, 20, colour::Accent, sprite::Panel, 10)
                    ->getComponent<Image>();
    bar->fillMethod = FillMethod::Horizontal;
    barOut = bar;
    return label(e, name, panel, 310, y, 80, 36, "0%", 24, TextAlign::Right);
}

void buildStorePage(Engine& e, SceneObject* canvasObj, CarSelectionHandler& h, SceneObject* handlerObj) {
    SceneObject* panel = nullptr;
    SceneObject* page = popup(e, "storePage", canvasObj, 1100, 660, "STORE", &panel);
    // Narrower where the canvas is: the buttons keep their height and the text its size.
    auto* fit = panel->addComponent<FitWidth>();
    fit->uniform = false;
    auto* store = page->addComponent<StorePage>();
    store->totalCoinsText = balance(e, "StoreCoinsText", panel, 660, 20, sprite::Coin, colour::Gold);
    store->totalGemsText = balance(e, "StoreGemsText", panel, 880, 20, sprite::Gem, kGem);
    store->totalCoinsText->object()->setName("totalCoinsText");
    store->totalGemsText->object()->setName("totalGemsText");
    // Each tab button says where it goes.
    Button* gemsTab = button(e, "unlockDiamondsPack", panel, 40, 100, 280, 76, "SHOW GEMS", colour::Blue, 30);
    gemsTab->onClick.bind(page, "StorePage", "UnlockDiamondsPackBtnClicked");
    Button* coinsTab =
        button(e, "unlockCoinsPack", panel, 40, 100, 280, 76, "SHOW COINS", colour::Accent, 30);
    coinsTab->onClick.bind(page, "StorePage", "UnlockCoinsPackBtnClicked");
    coinsTab->object()->setActive(false);
    store->unlockDiamondsPack = gemsTab->object();
    store->unlockCoinsPack = coinsTab->object();

    SceneObject* view =
        image(e, "StoreOffers", panel, 40, 190, 1020, 300, Color{0, 0, 0, 0.25f}, sprite::Panel, 20);
    view->addComponent<RectMask>();
    // The offers come from store.json, each once: the coins section first, the gems section last.
    struct Offer {
        std::string name, title;
        const char* icon;
        Color color;
        const char* op;
    };
    std::vector<Offer> offers;
    JsonFile file = loadDataFile("store.json");
    for (const JsonValue& o : file.root().array("offers")) {
        const std::string reward = o.field<std::string>("reward");
        Offer k{o.field<std::string>("name"), o.field<std::string>("title"), sprite::Coin, colour::Gold,
                "watchcoinvideo"};
        if (reward == "gems") {
            k.icon = sprite::Gem, k.color = kGem, k.op = "watchgemsvideo";
        } else if (reward == "gift") {
            k.icon = sprite::Star, k.op = "watchgiftvideo";
        } else if (reward != "coins") {
            o.at("reward").fail("expected \"coins\", \"gems\" or \"gift\"");
        }
        for (const Offer& before : offers)
            if (before.name == k.name) o.at("name").fail("\"" + k.name + "\" names two offers");
        offers.push_back(std::move(k));
    }
    if (offers.empty()) file.root().at("offers").fail("the store needs at least one offer");
    const float step = 330;
    const float contentWidth = step * float(offers.size()) + 30;
    SceneObject* content = box(e, "StoreContent", view, 0, 0, std::max(contentWidth, 1020.0f), 300);
    auto* highlight = page->addComponent<StoreBtnHighlight>();
    for (size_t i = 0; i < offers.size(); ++i) {
        const Offer& o = offers[i];
        Button* b = button(e, o.name, content, 30 + step * float(i), 30, 300, 240, "", colour::Panel);
        b->onClick.bind(handlerObj, "CarSelectionHandler", o.op);
        image(e, o.name + "Icon", b->object(), 100, 30, 100, 100, o.color, o.icon, 0)
            ->getComponent<Image>()
            ->raycastTarget = false;
        label(e, o.name + "Title", b->object(), 0, 140, 300, 44, o.title, 30);
        label(e, o.name + "Price", b->object(), 0, 185, 300, 40, "WATCH A VIDEO", 22, TextAlign::Center,
              colour::Green);
        highlight->mlist_Btns.emplace_back(b->object());
    }
    SceneObject* barObj =
        image(e, "StoreScrollBar", panel, 40, 505, 1020, 26, Color{1, 1, 1, 0.15f}, sprite::Panel, 13);
    reach(e, barObj, 10, 36);  // a finger's height, down to the close button
    auto* bar = barObj->addComponent<ScrollBar>();
    bar->size = std::min(1.0f, 1020.0f / contentWidth);
    bar->setValue(0, false);  // opens on its first card
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->scrollbar = bar;
    store->myScrollBar = bar;
    backButton(button(e, "Store_BackBtn", panel, 430, 572, 240, 76, "CLOSE", colour::Grey, 28))
        ->onClick.bind(page, "StorePage", "Store_BackBtnClicked");
    page->setActive(false);
    h.storePage = page;
}

void buildCanvas(Engine& e, CarSelectionHandler& h, SceneObject* handlerObj,
                 const std::vector<CarEntry>& cars) {
    auto bind = [&](Button* b, const char* op, Value arg = {}) {
        b->onClick.bind(handlerObj, "CarSelectionHandler", op, std::move(arg));
        return b;
    };
    SceneObject* root = canvas(e, "Canvas");

    // The showroom.
    SceneObject* show = box(e, "CarSelectionCanvas", root, 0, 0, 1280, 720);
    h.CarSelectionCanvas = show;
    SceneObject* header = image(e, "header", show, 0, 0, 1280, 110, Color{0, 0, 0, 0.35f}, sprite::Panel, 0);
    header->getComponent<Image>()->raycastTarget = false;
    SceneObject* footer =
        image(e, "footer", show, 0, 600, 1280, 120, Color{0, 0, 0, 0.35f}, sprite::Panel, 0);
    footer->getComponent<Image>()->raycastTarget = false;
    h.header = header;
    h.footer = footer;
    h.Upgrade_TitleName =
        label(e, "Upgrade_TitleName", show, 140, 30, 400, 60, "GARAGE", 48, TextAlign::Left, colour::Gold)
            ->object();
    SceneObject* customTitle = label(e, "Customize_TitleName", show, 140, 30, 400, 60, "CUSTOMISE", 48,
                                     TextAlign::Left, colour::Gold)
                                   ->object();
    customTitle->setActive(false);
    h.Customize_TitleName = customTitle;
    h.SettingsBtn = iconButton(e, "SettingsBtn", show, 30, 22, 76, sprite::Gear)->object();
    // The balances and the ways to more of them, top right, as one group. Where the canvas is
    // too narrow for the row beside the longer title (CUSTOMISE, to x 420) it wraps into two
    // rows of three at the right edge, the buttons at full size.
    SceneObject* wallet = box(e, "WalletBar", show, 600, 0, 656, 210);
    auto* wrap = wallet->addComponent<NarrowLayout>();
    wrap->belowWidth = 420 + 656 + 24;
    h.totalCoinsText = balance(e, "totalCoinsText", wallet, 0, 30, sprite::Coin, colour::Gold);
    h.totalGemsText = balance(e, "totalGemsText", wallet, 290, 30, sprite::Gem, kGem);
    Button* coinVideo = iconButton(e, "CoinVideoBtn", wallet, 212, 22, 76, sprite::Video, colour::Green);
    Button* gemVideo = iconButton(e, "GemVideoBtn", wallet, 502, 22, 76, sprite::Video, colour::Green);
    Button* storeBtn = iconButton(e, "StoreBtn", wallet, 580, 22, 76, sprite::Star, colour::Accent);
    Button* giftBtn = iconButton(e, "GiftBtn", wallet, 580, 126, 76, sprite::Trophy, colour::Red);
    bind(coinVideo, "watchcoinvideo");
    bind(gemVideo, "watchgemsvideo");
    bind(storeBtn, "StoreBtnClicked");
    bind(giftBtn, "watchgiftvideo");
    wrap->add(h.totalCoinsText->object()->parent(), {290, 30, 210, 58});
    wrap->add(coinVideo->object(), {502, 22, 76, 76});
    wrap->add(storeBtn->object(), {580, 22, 76, 76});
    wrap->add(h.totalGemsText->object()->parent(), {290, 114, 210, 58});
    wrap->add(gemVideo->object(), {502, 106, 76, 76});
    wrap->add(giftBtn->object(), {580, 106, 76, 76});

    // Name and ratings.
    SceneObject* info =
        image(e, "CarInfo", show, 30, 130, 400, 220, Color{0, 0, 0, 0.45f}, sprite::Panel, 22);
    h.carNamesText = label(e, "carNamesText", info, 20, 12, 360, 56, "", 40, TextAlign::Left, colour::Text);
    h.SpeedVal = ratingRow(e, info, "SpeedVal", 80, "SPEED", h.SpeedBar);
    h.HandlingVal = ratingRow(e, info, "HandlingVal", 122, "HANDLING", h.HandlingBar);
    h.DriftVal = ratingRow(e, info, "DriftVal", 164, "DRIFT", h.DriftBar);

    h.PrevBtn =
        bind(iconButton(e, "PrevBtn", show, 40, 380, 100, sprite::Back, colour::Panel), "PreviousBtnClicked")
            ->object();
    SceneObject* next =
        bind(iconButton(e, "NextBtn", show, 1140, 380, 100, sprite::Back, colour::Panel), "NextBtnClicked")
            ->object();
    next->transform().localScale = {-1, 1, 1};  // the same arrow, mirrored
    h.NextBtn = next;
    h.carSelectionBackBtn =
        bind(backButton(button(e, "CarSelection_BackBtn", show, 30, 624, 200, 76, "BACK", colour::Grey, 30)),
             "CarSelection_BackBtnClicked")
            ->object();

    // A locked car: price and the two ways to get it.
    Button* buy =
        bind(mainAction(button(e, "buyBtn", show, 420, 615, 260, 90, "", colour::Green)), "BuyVehicle", 0);
    h.buyBtn = buy->object();
    SceneObject* icon =
        image(e, "CoinImgOnBuyBtn", buy->object(), 20, 18, 54, 54, colour::Gold, sprite::Coin, 0);
    icon->getComponent<Image>()->raycastTarget = false;
    h.CoinImgOnBuyBtn = icon;
    h.CarPriceText =
        label(e, "CarPriceText", buy->object(), 80, 0, 170, 90, "0", 40, TextAlign::Left)->object();
    Button* watch = bind(button(e, "watchtounlockbtn", show, 700, 615, 260, 90, "UNLOCK", colour::Blue, 32),
                         "watchcarvideo");
    image(e, "watchtounlockIcon", watch->object(), 14, 21, 48, 48, colour::Text, sprite::Video, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    h.watchtounlockbtn = watch->object();

    // An owned car: drive it (the Drive button belongs to the owned car's controls).
    SceneObject* select = box(e, "selectBtn", show, 880, 600, 400, 120);
    h.selectBtn = select;
    h.DriveBtn = bind(mainAction(button(e, "DriveBtn", select, 100, 15, 270, 92, "DRIVE", colour::Green, 44)),
                      "DriveBtnClicked")
                     ->object();
    h.CustomizeBtn = bind(button(e, "CustomizeBtn", show, 420, 615, 260, 90, "CUSTOMISE", colour::Accent, 30),
                          "CustomizationBtnClicked")
                         ->object();

    // The customisation menu's canvas: its options list, pages and colour pickers.
    SceneObject* custom = box(e, "CustomizationCanvaas", root, 0, 0, 1280, 720);
    h.CustomizationCanvaas = custom;
    buildCustomisation(e, h, custom, e.find("myCamera", true), cars);

    // Under the store page and the popups: they draw over the not-enough card.
    buildPurchaseFeedback(e, root, RewardCode::GarageCoins, RewardCode::GarageGems);
    buildStorePage(e, root, h, handlerObj);

    SceneObject* panel = nullptr;
    SceneObject* gift = popup(e, "Giftpopup", root, 640, 420, "A GIFT FOR YOU", &panel);
    image(e, "GiftCoin", panel, 150, 130, 70, 70, colour::Gold, sprite::Coin, 0);
    label(e, "GiftCoins", panel, 225, 130, 150, 70, "5000", 44, TextAlign::Left, colour::Gold);
    image(e, "GiftGem", panel, 380, 130, 70, 70, kGem, sprite::Gem, 0);
    label(e, "GiftGems", panel, 455, 130, 120, 70, "20", 44, TextAlign::Left, kGem);
    bind(mainAction(button(e, "GiftClaimBtn", panel, 200, 280, 240, 90, "CLAIM", colour::Green)),
         "claimgift");
    gift->setActive(false);
    h.Giftpopup = gift;

    buildPlaySettings(e, root, h.SettingsBtn.get());

    // The tint starts clear: the garage opens under the loading screen the player came from,
    // which goes on filling and fades away as the tint would have (from 1 s, over 0.7 s).
    auto* tint = fill(e, "tintBg", root, Color{0, 0, 0, 0})->getComponent<Image>();
    tint->raycastTarget = false;
    h.tintBg = tint;
    SceneObject* arrival = loadingScreen(e, "arrivalPage", root);
    auto* cover = arrival->getComponent<UiMotion>();
    cover->fillStart = 0.3f;
    cover->fadeOutAfter = 1.0f;
    cover->fadeOut = 0.7f;
    // Like the tint, it lets taps through to the garage.
    std::vector<Image*> coverImages;
    arrival->getComponentsInChildren<Image>(coverImages, true);
    for (Image* i : coverImages) i->raycastTarget = false;
    arrival->setActive(true);
    h.loadingPage = loadingScreen(e, "loadingPage", root);
    // Shown for the 1.5 s before the gameplay scene is built: that wait fills the bar's first
    // share, the build the rest.
    if (auto* wait = h.loadingPage->getComponent<UiMotion>()) {
        wait->fillTo = kLoadingWaitShare;
        wait->fillSeconds = 1.5f;
    }
    followEdges(root);
    pinX(watch->object(), 0.5f);  // beside the buy button, in the middle of the footer
    // Centred on a 4:3 canvas, and at its 16:9 place there.
    pinX(e.find("OptionsBar", true), 230.0f / 320.0f);

    for (const CarEntry& car : cars) {
        h.myCarsString.push_back(car.templatePath);
        h.carNames.push_back(car.name);
        h.CarPrice.push_back(car.price);
        h.speedSliderVal.push_back(car.speed);
        h.handlingSliderVal.push_back(car.handling);
        h.driftSliderVal.push_back(car.drift);
        h.allCars.emplace_back(nullptr);
    }
}

}  // namespace

void buildGarage(Engine& e) {
    renderSettings(e) = RenderSettings{};
    SceneObject* handlerObj = e.createObject("CarSelectionHandler");
    handlerObj->addComponent<SceneMusic>();
    auto* h = handlerObj->addComponent<CarSelectionHandler>();
    h->SceneToLoad = "Gameplay";
    buildShowroom(e, *h);
    buildCanvas(e, *h, handlerObj, loadCarTable());
}

}  // namespace skid::scenes
