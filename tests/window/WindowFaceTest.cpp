// The window face end to end on a fixture scene: it draws, takes screenshots, and a mouse
// click in window pixels reaches the same button a script's tap does. Needs a display
// (CTest runs it under xvfb-run as window.face); skipped without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/PngCheck.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Letterbox.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace skid {
namespace {

// Drives a real window app over scenes built in code and checks what reaches the screen and what
// reaches the widgets. Small helpers assemble objects, two builder functions compose a busy 3D
// scene and a quiet menu, and the test fixture registers textures and loads the first scene before
// each body runs. Input arrives either as script text or as pushed SDL events, passes through the
// letterbox mapping between window and canvas, and ends in counters on probe components. Output is
// checked through saved PNG files, drawn-frame counters and a frame log. Positions in the tests
// are worked out from the rectangles in the builders, so the two must change together.
class Clicks : public ComponentOf<Clicks> {
    SKID_COMPONENT(Clicks)
public:
    int play = 0;
    void Play() { ++play; }
    static void describe(TypeBuilder<Clicks>& t) {
        // These names are the contract with the rest of the tests: buttons bind to "Play" by
        // string and the script reads "Clicks.play", so renaming either here means changing those
        // strings too.
        t.op("Play", &Clicks::Play);
        t.field("play", &Clicks::play);
    }
};

// The rectangle is relative to the parent, so nested offsets add up: PlayBtn at x 40 in a panel at
// x 20 starts at canvas x 60.
SceneObject* ui(Engine& e, const char* name, SceneObject* parent, Rect r) {
    SceneObject* o = e.createObject(name, parent);
    o->addComponent<RectTransform>()->place(r.x, r.y, r.w, r.h);
    return o;
}

// The text gets an object of its own, stretched over the parent, so a button and its caption stay
// separate objects. The Text is returned so that callers can set extras such as the outline.
Text* label(Engine& e, SceneObject* parent, const char* text, float size, Color c = Color::white()) {
    SceneObject* o = e.createObject("Label", parent);
    o->addComponent<RectTransform>()->stretch();
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    return t;
}

// Each call makes a new Material, so colouring or texturing one object leaves the others alone
// even when they share a name, as the crates do. The returned Renderer lets the caller add
// textures or further materials.
Renderer* solid(Engine& e, const char* name, std::shared_ptr<const Mesh> mesh, Vec3 at, Vec3 scale, Color c,
                ShaderKind shader = ShaderKind::Lit) {
    SceneObject* o = e.createObject(name);
    o->transform().localPosition = at;
    o->transform().localScale = scale;
    auto* r = o->addComponent<Renderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(std::make_shared<Material>(name, shader));
    r->material().setColor(c);
    return r;
}

// A 3D yard with every kind of thing the renderer draws, under a canvas with every widget.
void buildFixture(Engine& e) {
    // With the camera at z -16, the nearest crates are about 18 units away, short of the fog
    // start, while the last pair at z 66 is over 80 away and well inside the fog range, so one
    // picture holds both cases.
    renderSettings(e).fog = true;
    renderSettings(e).fogStart = 30;
    renderSettings(e).fogEnd = 140;
    SceneObject* cam = e.createObject("Main Camera");
    cam->transform().localPosition = {0, 7, -16};
    cam->transform().setLocalEulerAngles({22, 0, 0});
    cam->addComponent<Camera>()->fieldOfView = 55;
    SceneObject* sun = e.createObject("Sun");
    sun->transform().setLocalEulerAngles({50, -30, 0});
    sun->addComponent<Light>()->intensity = 1.1f;

    Renderer* ground = solid(e, "Ground", Mesh::plane(), {0, 0, 30}, {200, 1, 200}, Color::white());
    ground->material().setTexture("_MainTex", "fixture_checker");
    ground->material().setTextureScale("_MainTex", {40, 40});
    // Raised 0.02 above the ground plane; at the same height the two surfaces would fight for the
    // same depth values and flicker.
    Renderer* road = solid(e, "Road", Mesh::plane(), {0, 0.02f, 30}, {8, 1, 200}, Color::white());
    road->material().setTexture("_MainTex", "fixture_stripes");
    road->material().setTextureScale("_MainTex", {1, 25});
    road->material().setTextureOffset("_MainTex", {0, 0.3f});
    const Color paints[] = {Color::hex(0xe53935), Color::hex(0x1e88e5), Color::hex(0xfdd835),
                            Color::hex(0x43a047)};
    // Crates come in pairs facing each other across the road: i / 2 is integer division, so 0 and
    // 1 both stand at z 0, and 22 and 23 at z 66. Even i goes left, so the left row alternates
    // between paints 0 and 2 and the right row between 1 and 3.
    for (int i = 0; i < 24; ++i)
        solid(e, "Crate", Mesh::box(), {(i % 2 ? 7.0f : -7.0f), 1, float(i / 2) * 6}, {2, 2, 2},
              paints[i % 4]);
    // Unlike the crates, the posts are staggered: z uses i itself, so they run from 4 to 60 in
    // steps of 8 while changing sides.
    for (int i = 0; i < 8; ++i)
        solid(e, "Post", Mesh::cylinder(), {(i % 2 ? 4.5f : -4.5f), 1.5f, float(i) * 8 + 4}, {0.4f, 3, 0.4f},
              Color::hex(0xeeeeee));
    Renderer* glass = solid(e, "Glass", Mesh::box(), {-2.5f, 1.5f, 2}, {3, 3, 3}, Color{0.6f, 0.8f, 1, 0.25f},
                            ShaderKind::Glass);
    glass->material().setColor("_ReflectColor", Color{0.5f, 0.8f, 1, 1});
    Renderer* car = solid(e, "Car", Mesh::box(), {2.5f, 0.9f, 3}, {2, 1.2f, 4}, Color::hex(0xff7043));
    auto vinyl = std::make_shared<Material>("Vinyl", ShaderKind::Overlay);
    vinyl->setTexture("_MainTex", "fixture_stripes");
    vinyl->setColor(Color{1, 1, 1, 0.8f});
    // Index 1 adds the vinyl as a further material on the same mesh, beside the paint that solid()
    // set.
    car->setSharedMaterial(vinyl, 1);
    solid(e, "Led", Mesh::ring(), {2.5f, 0.05f, 3}, {5, 1, 6}, Color::hex(0x00e5ff), ShaderKind::Emissive);
    SceneObject* sign = e.createObject("Sign");
    sign->transform().localPosition = {0, 4.5f, 10};
    auto* text = sign->addComponent<TextLabel>();
    text->text = "SPEED TRAP 120";
    text->size = 1.2f;
    text->color = Color::hex(0xffeb3b);

    SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    // The component sits on the canvas object itself because the bindings name that object as
    // their target; both PlayBtn and the later CornerBtn look for it there.
    auto* clicks = canvas->addComponent<Clicks>();
    (void)clicks;
    SceneObject* panel = ui(e, "Panel", canvas, {20, 20, 420, 680});
    auto* pi = panel->addComponent<Image>();
    pi->color = Color{0.08f, 0.11f, 0.16f, 0.92f};
    pi->cornerRadius = 22;
    Text* title = label(e, ui(e, "Title", panel, {20, 16, 380, 60}), "SKIDLINE", 48, Color::hex(0xffb31a));
    title->outlineColor = Color::hex(0x3a1c00);

    // Centre on the canvas: 20 + 40 + 340 / 2 = 230 across and 20 + 96 + 84 / 2 = 158 down. The
    // script and the mouse test press exactly that point, so moving the panel or this button
    // breaks them.
    SceneObject* play = ui(e, "PlayBtn", panel, {40, 96, 340, 84});
    play->addComponent<Image>()->color = Color::hex(0xff8f1f);
    play->addComponent<Button>()->onClick.bind(canvas, "Clicks", "Play");
    label(e, play, "PLAY", 40);
    SceneObject* shop = ui(e, "ShopBtn", panel, {40, 196, 160, 64});
    shop->addComponent<Image>()->color = Color::hex(0x35b24a);
    shop->addComponent<Button>();
    label(e, shop, "SHOP", 26);
    SceneObject* locked = ui(e, "LockedBtn", panel, {220, 196, 160, 64});
    locked->addComponent<Image>()->color = Color::hex(0x2f80ed);
    locked->addComponent<Button>()->interactable = false;
    label(e, locked, "LOCKED", 26);

    const char* icons[] = {"Dot1", "Dot2", "Dot3", "Dot4", "Dot5", "Dot6"};
    const Color tints[] = {Color::hex(0xffcf3f), Color::hex(0x55e0ff), Color::hex(0xffcf3f),
                           Color::white(),       Color::white(),       Color::white()};
    // A step of 63 with dots 56 wide leaves gaps of 7; the last one spans 345 to 401 and still
    // fits the panel's width of 420.
    for (int i = 0; i < 6; ++i) {
        auto* icon = ui(e, icons[i], panel, {30 + float(i) * 63, 280, 56, 56})->addComponent<Image>();
        icon->sprite = "fixture_dot";
        icon->color = tints[i];
    }

    SceneObject* bar = ui(e, "Progress", panel, {40, 356, 340, 26});
    auto* bg = bar->addComponent<Image>();
    bg->color = Color{0, 0, 0, 0.45f};
    bg->cornerRadius = 13;
    // The fill has the full size of the bar and is cut by fillAmount, not by its rectangle.
    auto* fill = ui(e, "Fill", bar, {0, 0, 340, 26})->addComponent<Image>();
    fill->color = Color::hex(0x4cd964);
    fill->cornerRadius = 13;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.62f;

    auto* ringBack = ui(e, "TimerBack", panel, {40, 400, 110, 110})->addComponent<Image>();
    ringBack->sprite = "fixture_dot";
    ringBack->color = Color{1, 1, 1, 0.15f};
    auto* timer = ui(e, "Timer", panel, {40, 400, 110, 110})->addComponent<Image>();
    timer->sprite = "fixture_dot";
    timer->color = Color::hex(0x00c2ff);
    timer->fillMethod = FillMethod::Radial360;
    timer->fillAmount = 0.7f;
    Text* secs = label(e, ui(e, "Seconds", panel, {40, 400, 110, 110}), "42", 40);
    secs->outlineColor = Color::black();

    SceneObject* vol = ui(e, "Volume", panel, {170, 420, 210, 40});
    vol->addComponent<Image>();
    auto* s = vol->addComponent<Slider>();
    s->setValue(0.35f, false);
    // On the canvas this box covers x 190 to 400 and y 490 to 538, which is why the script opens
    // it with a tap at 300, 514. It starts at option 1, so the later check for 2 proves that the
    // choice changed.
    SceneObject* q = ui(e, "Quality", panel, {170, 470, 210, 48});
    q->addComponent<Image>()->color = Color::hex(0xf2f5f8);
    auto* d = q->addComponent<Dropdown>();
    d->options = {"Low", "Medium", "High"};
    d->setValue(1, false);

    SceneObject* list = ui(e, "List", panel, {40, 530, 300, 130});
    list->addComponent<Image>()->color = Color{1, 1, 1, 0.08f};
    list->addComponent<RectMask>();
    // The rows start at y -10, 34, 78 and 122 in a list 130 high, so the first sticks out at the
    // top and the last at the bottom. Both edges of the mask therefore have something to cut.
    for (int i = 0; i < 4; ++i) {
        auto* row = ui(e, "Row", list, {10, 10 + float(i) * 44 - 20, 280, 38});
        auto* ri = row->addComponent<Image>();
        ri->color = Color::hex(i % 2 ? 0x8e44ad : 0x16a085);
        ri->cornerRadius = 8;
        label(e, row, "Clipped row", 22);
    }
    SceneObject* sb = ui(e, "Scroll", panel, {350, 530, 24, 130});
    sb->addComponent<Image>();
    auto* bar2 = sb->addComponent<ScrollBar>();
    bar2->vertical = true;
    bar2->size = 0.35f;
    bar2->setValue(0.7f, false);
}

// The fixture's own textures: the engine ships none.
void addFixtureTextures(Engine& engine) {
    TextureLibrary& lib = textureLibrary(engine);
    lib.add("fixture_checker", [] {
        Pixels p(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Squares of 8 by 8 pixels alternate between two greens: 150 gives (75, 150, 50)
                // and 95 gives (47, 95, 31).
                uint8_t v = ((x / 8 + y / 8) % 2) ? 150 : 95;
                uint8_t* px = p.at(x, y);
                px[0] = uint8_t(v / 2), px[1] = v, px[2] = uint8_t(v / 3), px[3] = 255;
            }
        return p;
    });
    lib.add("fixture_stripes", [] {
        Pixels p(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Bands are 6 pixels wide and start dark. As 64 is not a multiple of 6, the last
                // band, x 60 to 63, is only 4 wide and dark as well.
                uint8_t v = (x / 6) % 2 ? 235 : 60;
                uint8_t* px = p.at(x, y);
                px[0] = px[1] = px[2] = v, px[3] = 255;
            }
        return p;
    });
    lib.add("fixture_dot", [] {
        PixelCanvas c(128, 128);
        // Radius 60 around the middle of a 128 pixel square leaves a margin of 4, so the edge of
        // the disc is not cut off. It is white because the images using it bring their own
        // colours.
        c.fill([](Vec2 q) { return PixelCanvas::circle(q, {64, 64}, 60); }, Color::white());
        return c.pixels();
    });
}

class WindowFaceTest : public ::testing::Test {
protected:
    // Order matters: the textures are registered before a scene names them, and the skip returns
    // before anything needs a window. Fixture is added first and so has index 0; a scene that a
    // test adds afterwards gets index 1. A failed load is a fatal failure, which keeps the test
    // body from running.
    void SetUp() override {
        addFixtureTextures(engine);
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
        std::filesystem::create_directories("window-shots");
        engine.scenes().addScene("Fixture", buildFixture);
        ASSERT_TRUE(engine.scenes().loadNow(0));
    }
    // Returns null on failure. The check here is EXPECT because ASSERT cannot be used in a
    // function that returns a value, so each caller has to assert on the result before using it.
    std::unique_ptr<WindowApp> open(int w, int h) {
        AppOptions o;
        o.windowWidth = w;
        o.windowHeight = h;
        std::string error;
        auto app = WindowApp::open(o, error);
        EXPECT_TRUE(app) << error;
        return app;
    }
    // Belongs to the fixture, while the app is a local of each test body, so the app is destroyed
    // first and never outlives the engine it was run with.
    Engine engine;
};

TEST_F(WindowFaceTest, DrawsTheSceneAndTheWidgetsAndTapsReachButtons) {
    auto app = open(1280, 720);
    ASSERT_TRUE(app);
    // The first taps use the canvas points derived from the builder: 230, 158 is the middle of
    // PlayBtn and 300, 514 lies in the Quality box. The counter must read exactly 1, so a tap
    // counted twice fails as well as one that is lost. Option values count from 0, which makes the
    // third row 2.
    auto r = app->runScript(engine, R"(
frames 3
screenshot "window-shots/fixture.png"
expect png "window-shots/fixture.png" drawn
expect png "window-shots/fixture.png" differs PlayBtn ShopBtn LockedBtn Progress Dot1 Dot2 Dot3
tap 230 158
expect field Clicks.play 1
tap 300 514
screenshot "window-shots/fixture-dropdown.png"
tap 300 660  # the third row of the open list
expect value Quality 2
key down f1
frames 1
key up f1
screenshot "window-shots/fixture-overlay.png"
expect png "window-shots/fixture-overlay.png" drawn
)",
                            "fixture.skid");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_FALSE(app->rendererName().empty());
    std::printf("renderer: %s\n", app->rendererName().c_str());
}

// Needs no engine or window, so it also runs without a display. The canvas is 720 units high and
// between 4:3 and 21:9 wide. For 2560 by 720 the width stops at 720 * 21 / 9 = 1680, leaving (2560
// - 1680) / 2 = 440 on each side; for 1000 by 1000 the height is 1000 * 3 / 4 = 750, leaving 125
// above and below.
TEST(WindowViewBox, TheSceneIsDrawnIntoTheCanvasRectangleInDrawablePixels) {
    struct Case {
        int w, h, dw, dh;
        ViewBox view;
    };
    for (const Case& c : {Case{1280, 720, 1280, 720, {0, 0, 1280, 720}},
                          Case{1024, 768, 2048, 1536, {0, 0, 2048, 1536}},  // a high-density screen
                          Case{2560, 720, 2560, 720, {440, 0, 1680, 720}},  // past 21:9: bars at the sides
                          Case{1000, 1000, 1000, 1000, {0, 125, 1000, 750}}}) {  // narrower than 4:3
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ViewBox v = viewBoxOf(Letterbox::fit(c.w, c.h), c.dw, c.dh);
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        EXPECT_EQ(v.w, c.view.w);
        EXPECT_EQ(v.h, c.view.h);
    }
}

TEST_F(WindowFaceTest, MouseAndFingerPressesInWindowPixelsReachTheButtonsAtEveryShape) {
    // A button at the canvas's left and one anchored to its bottom right corner, pressed by
    // the mouse and by a finger, in windows of each shape: 4:3 and 21:9 fill the window, the
    // narrower and the wider keep bars, the upright one a band across the middle.
    struct Shape {
        int w, h;
        // Expected width in canvas units, not pixels: 960 is 720 * 4 / 3 and 1680 is 720 * 21 / 9,
        // the two limits.
        float canvasWidth;
    };
    auto app = open(1280, 720);
    ASSERT_TRUE(app);
    // The app's window is found through the GL context that opening it left current on this
    // thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    for (const Shape& shape :
         {Shape{1024, 768, 960}, Shape{1680, 720, 1680}, Shape{1900, 700, 1680}, Shape{720, 1000, 960}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        // One window, resized from shape to shape, as a player drags its edge.
        SDL_SetWindowSize(window, shape.w, shape.h);
        // The resize has to travel through the event queue before the app knows of it. The size is
        // then asserted, since a window manager may refuse the request and every later coordinate
        // depends on it.
        for (int i = 0; i < 3; ++i) app->pumpEvents();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        ASSERT_EQ(ww, shape.w);
        ASSERT_EQ(wh, shape.h);
        app->attach(engine);
        // The engine and its scene live on from shape to shape, so the button is made only in the
        // first round. The click counter survives too, hence its reset below.
        if (!engine.find("CornerBtn")) {
            SceneObject* corner = engine.createObject("CornerBtn", engine.find("Canvas"));
            corner->addComponent<RectTransform>()->anchored({1, 1}, -20, -20, 120, 90);
            corner->addComponent<Image>()->color = Color::hex(0x35b24a);
            corner->addComponent<Button>()->onClick.bind(engine.find("Canvas"), "Clicks", "Play");
        }
        auto* clicks = engine.findComponent<Clicks>();
        ASSERT_NE(clicks, nullptr);
        clicks->play = 0;
        app->pumpEvents();
        // One frame at the new size comes before the canvas width is checked and before any press.
        engine.frame(1.0 / 60);
        Letterbox box = Letterbox::fit(shape.w, shape.h);
        EXPECT_FLOAT_EQ(box.canvasWidth, shape.canvasWidth);
        EXPECT_FLOAT_EQ(CanvasSize::of(engine).x, shape.canvasWidth);
        // PlayBtn's centre is (230, 158) of the canvas; CornerBtn's 80 and 65 in from its corner.
        const Vec2 targets[] = {{230, 158}, {shape.canvasWidth - 80, 720 - 65}};
        int expected = 0;
        // Each target is pressed twice, by mouse and by finger, so the count for one shape runs 1,
        // 2 for PlayBtn and 3, 4 for CornerBtn.
        for (Vec2 canvasPoint : targets) {
            Vec2 at = box.toWindow(canvasPoint);
            Vec2 back = box.toCanvas(at);
            EXPECT_NEAR(back.x, canvasPoint.x, 1e-3);
            EXPECT_NEAR(back.y, canvasPoint.y, 1e-3);
            // Events carry whole pixels. In the 720 by 1000 window the scale is 0.75 with a band
            // of 230 on top, so PlayBtn's centre falls at (172.5, 348.5) and rounds to (173, 349),
            // still well inside the button.
            int x = int(std::lround(at.x)), y = int(std::lround(at.y));
            // The X server's own pointer moves there first, so its motion events agree with ours.
            SDL_WarpMouseInWindow(window, x, y);
            for (int i = 0; i < 3; ++i) {
                app->pumpEvents();
                engine.frame(1.0 / 60);
            }
            // Press and release are pumped and given a frame one at a time, so the engine sees the
            // button held in one frame and let go in the next. The count is checked only after the
            // release.
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event ev{};
                ev.type = type;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                ev.button.x = x;
                ev.button.y = y;
                ev.button.windowID = 0;
                SDL_PushEvent(&ev);
                ASSERT_TRUE(app->pumpEvents());
                engine.frame(1.0 / 60);
            }
            EXPECT_EQ(clicks->play, ++expected);
            // A finger: SDL gives touch points as fractions of the window.
            for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
                SDL_Event ev{};
                ev.type = type;
                ev.tfinger.fingerId = 77;
                ev.tfinger.x = float(x) / float(shape.w);
                ev.tfinger.y = float(y) / float(shape.h);
                SDL_PushEvent(&ev);
                ASSERT_TRUE(app->pumpEvents());
                engine.frame(1.0 / 60);
            }
            EXPECT_EQ(clicks->play, ++expected);
        }
        EXPECT_TRUE(engine.input().touchScreen);
        std::string error;
        const std::string shot =
            "window-shots/fixture-shape-" + std::to_string(shape.w) + "x" + std::to_string(shape.h) + ".png";
        ASSERT_TRUE(app->screenshot(shot, error)) << error;
        Pixels p;
        ASSERT_TRUE(PngCheck::load(shot, p, error)) << error;
        EXPECT_EQ(p.width, shape.w);
        EXPECT_EQ(p.height, shape.h);
        // Nothing of the 3D yard shows in the bars: they are one dark colour.
        const Rect kept = box.canvasRect();
        // Only 1900 by 700 gets here: its picture is 1680 * 700 / 720, about 1633 pixels wide,
        // leaving some 133 on each side. The other shapes fill the width, so their outermost
        // pixels belong to the picture.
        if (kept.x >= 2) {
            // Four bytes per pixel, rows from the top: the first and last pixels of the middle
            // row. The loop compares red, green and blue and leaves out alpha.
            const uint8_t* left = &p.rgba[(size_t(shape.h / 2) * size_t(shape.w) + 0) * 4];
            const uint8_t* right = &p.rgba[(size_t(shape.h / 2) * size_t(shape.w) + size_t(shape.w - 1)) * 4];
            for (int c = 0; c < 3; ++c) {
                EXPECT_LT(int(left[c]), 40);
                EXPECT_EQ(left[c], right[c]);
            }
        }
        // Pairs with the attach at the top of the round, so the next shape attaches afresh.
        app->detach();
    }
}

// A menu at rest: a camera over nothing but the sky, a title, a button and a panel.
class StillProbe : public ComponentOf<StillProbe> {
    SKID_COMPONENT(StillProbe)
public:
    // Both handles are filled in by buildStill; the operations below use them without a check, so
    // they must not run before that.
    Handle<Text> title;
    Handle<SceneObject> panel;
    void Retitle() { title->text += "!"; }
    // Moves the panel from x 40 to 60. The target is fixed, so a second call would change nothing,
    // and the same holds for Recolour; a test that wants a visible change can count on each only
    // once per scene load.
    void Nudge() { panel->getComponent<RectTransform>()->place(60, 300, 300, 120); }
    void Recolour() { panel->getComponent<Image>()->color = Color::hex(0x8e44ad); }
    static void describe(TypeBuilder<StillProbe>& t) {
        t.op("Retitle", &StillProbe::Retitle);
        t.op("Nudge", &StillProbe::Nudge);
        t.op("Recolour", &StillProbe::Recolour);
    }
};

// Nothing here changes without input, which the count of drawn frames depends on. An animated
// widget or any 3D object added to this scene would break the test of the resting screen.
void buildStill(Engine& e) {
    e.createObject("Main Camera")->addComponent<Camera>();
    SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* probe = canvas->addComponent<StillProbe>();
    probe->title = label(e, ui(e, "Title", canvas, {40, 40, 600, 80}), "STILL", 56);
    SceneObject* play = ui(e, "PlayBtn", canvas, {40, 160, 300, 100});
    play->addComponent<Image>()->color = Color::hex(0xff8f1f);
    auto* b = play->addComponent<Button>();
    // Pressing the button also alters the title, so the tap at 190, 210, its centre, changes the
    // text as well as the button.
    b->onClick.bind(canvas, "StillProbe", "Retitle");
    b->focusFirst = true;
    label(e, play, "PLAY", 40);
    SceneObject* panel = ui(e, "Panel", canvas, {40, 300, 300, 120});
    panel->addComponent<Image>()->color = Color::hex(0x16a085);
    probe->panel = panel;
}

TEST_F(WindowFaceTest, AStillScreenIsShownAgainUndrawnAndWhateverChangesItIsDrawn) {
    const std::string logPath = "window-shots/still-frames.log";
    AppOptions o;
    o.frameLog = logPath;
    std::string error;
    auto app = WindowApp::open(o, error);
    ASSERT_TRUE(app) << error;
    engine.scenes().addScene("Still", buildStill);
    // Index 1, because SetUp has already registered Fixture as 0. This replaces the scene that
    // SetUp loaded.
    ASSERT_TRUE(engine.scenes().loadNow(1));
    // A failed ASSERT in here leaves only the lambda. The failure is recorded, but the test goes
    // on with the next step.
    auto run = [&](const std::string& script) {
        auto r = app->runScript(engine, script, "still.skid");
        ASSERT_EQ(r.exitCode, 0) << r.message;
    };
    // Each run starts with a drawn frame (a new attach may face a new picture), then rests.
    auto drawnIn = [&](const std::string& script) {
        uint64_t before = app->framesDrawn();
        run(script + "\nframes 10");
        return app->framesDrawn() - before;
    };
    // Lets the freshly loaded scene settle before the counters are read, so that its first frames
    // are not counted.
    run("frames 5");
    uint64_t drawn = app->framesDrawn(), again = app->framesShownAgain();
    // The helper adds 10 frames to these 20. Of the 30, the first is drawn and the other 29 must
    // be shown again, which is where the 29 below comes from.
    EXPECT_EQ(drawnIn("frames 20"), 1u) << "a screen at rest is drawn once";
    EXPECT_GE(app->framesShownAgain() - again, 29u);
    EXPECT_EQ(app->framesDrawn() - drawn, 1u);

    struct Change {
        const char* what;
        const char* script;
    };
    // Each script rests for 5 frames first, so the run's opening frame is already spent when the
    // change comes. Two drawn frames is thus the least that proves the change was noticed; a press
    // or a focus move may take more.
    for (const Change& c :
         {Change{"a text", "frames 5\ncall StillProbe Retitle"},
          Change{"a widget moved", "frames 5\ncall StillProbe Nudge"},
          Change{"a colour", "frames 5\ncall StillProbe Recolour"},
          Change{"a press", "frames 5\ntap 190 210"}, Change{"the focus ring", "frames 5\nkey press down"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(drawnIn(c.script), 2u);
    }
    // A screenshot draws the frame afresh, whatever the screen shows: the still screen's
    // picture is the one its first frame drew.
    run("frames 3\nscreenshot \"window-shots/still-a.png\"\nframes 20\nscreenshot "
        "\"window-shots/still-b.png\"");
    Pixels a, b;
    ASSERT_TRUE(PngCheck::load("window-shots/still-a.png", a, error)) << error;
    ASSERT_TRUE(PngCheck::load("window-shots/still-b.png", b, error)) << error;
    EXPECT_TRUE(a.rgba == b.rgba);

    // A 3D view with anything in it may change by itself: every frame is drawn.
    ASSERT_TRUE(engine.scenes().loadNow(0));
    run("frames 20");  // past the fade of the change of scene
    // 5 frames from the script plus the 10 the helper adds, with none reused.
    EXPECT_EQ(drawnIn("frames 5"), 15u);

    // The frame log has a line for every frame, drawn or not, and says which were not.
    const uint64_t shown = app->framesDrawn(), reused = app->framesShownAgain();
    app.reset();
    std::ifstream log(logPath);
    int frames = 0, same = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++frames;
        // The suffix is 5 characters long. The size test comes first because size() - 5 would wrap
        // around on a shorter line and make compare throw.
        if (line.size() > 5 && line.compare(line.size() - 5, 5, " same") == 0) ++same;
    }
    EXPECT_EQ(uint64_t(same), reused);
    EXPECT_EQ(uint64_t(frames), shown + reused);
}

// The event is queued before run() starts, so the loop meets it by itself and has to end without
// any other request to quit. The log capture must also exist before run(), or the single error
// line would be missed.
TEST_F(WindowFaceTest, ALostGraphicsDeviceEndsThePlayWithOneLine) {
    auto app = open(640, 360);
    ASSERT_TRUE(app);
    SDL_Event ev{};
    ev.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&ev);
    LogCapture log;
    EXPECT_EQ(app->run(engine), 1);
    EXPECT_TRUE(app->contextLost());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("saved game is kept"));
}

// Registration is what ties the class names to the strings used in bindings and scripts, such as
// "Clicks" and "StillProbe".
SKID_REGISTER_COMPONENT(Clicks)
SKID_REGISTER_COMPONENT(StillProbe)

}  // namespace
}  // namespace skid
