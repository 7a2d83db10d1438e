#pragma once
// The graphical face: an SDL2 window with an OpenGL 3.3 core context, the same frame loop as
// the headless face in real time, the 3D scene and the UI drawn every frame, input from mouse,
// touch, keyboard and game controllers, and sound. Scripts run here too, frame by frame at
// their fixed rate, and can take screenshots. Created by runGame before the store opens (so a
// missing display leaves the saved game untouched) and destroyed after the engine.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/DebugOverlay.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/StillFrame.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderQuality.h"

struct SDL_Window;
struct ImDrawList;
struct ImFontAtlas;

namespace skid {

class Engine;
class PointerRouter;
class UiFocus;
class WindowInput;
class GlTextures;
class GlSceneRenderer;
class FontSet;
class UiPainter;
class AudioMixer;
class SdlAudioOutput;
struct Letterbox;

// The drawable pixels the 3D view covers (GL's origin, bottom left): the canvas's rectangle.
struct ViewBox {
    int x = 0, y = 0, w = 1, h = 1;
    bool operator==(const ViewBox&) const = default;
};
ViewBox viewBoxOf(const Letterbox& box, int drawableWidth, int drawableHeight);

class WindowApp {
public:
    // Opens the window; null with a one-line reason (no display, no OpenGL 3.3).
    static std::unique_ptr<WindowApp> open(const AppOptions& options, std::string& error);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Lets the caller add script commands before a script runs.
    std::function<void(ScriptRunner&)> extendRunner;

    // Plays on `engine` until the window closes (exit 0), the GL context is lost (exit 1), or
    // --max-seconds pass; with --script, runs it and returns its exit code.
    int run(Engine& engine);
    // Runs a script on the window: from a file, or a text (tests).
    ScriptRunner::Result runScriptFile(Engine& engine, const std::string& path);
    ScriptRunner::Result runScript(Engine& engine, const std::string& text, const std::string& name);

    // Plugs into an engine: the touch router, drawing at the end of each frame, and sound.
    void attach(Engine& engine);
    void detach();
    // Reads SDL's events into Input; false once the window was closed or the context lost.
    bool pumpEvents();
    // Draws the attached engine's current state into the back buffer; no game time passes.
    // With `mayReuse`, a frame that would show just what the screen shows is not drawn:
    // false then (and when the window is minimised).
    bool render(bool mayReuse = false);
    // Writes what render() drew as a PNG; false with a reason.
    bool screenshot(const std::string& path, std::string& error);

    // Wait for the display's refresh before each new frame (on for play, off for scripts).
    // False when the driver refuses it.
    bool setVsync(bool on);
    // The picture the desktop shows for the window (its title bar, task bar and switcher).
    void setIcon(const Pixels& icon);
    const std::string& rendererName() const { return rendererName_; }
    // The quality level the window starts scenes at: --quality, else the renderer's default
    // (a stored choice replaces that default through preferQuality before the game runs).
    RenderQuality quality() const { return quality_; }
    void preferQuality(RenderQuality q) {
        if (!options_.quality) quality_ = q;
    }
    // Frames drawn and shown, and frames that showed the picture on screen again undrawn.
    uint64_t framesDrawn() const { return presented_; }
    uint64_t framesShownAgain() const { return reused_; }
    bool closed() const { return closed_; }
    bool contextLost() const { return lost_; }
    bool hasSound() const;

private:
    explicit WindowApp(const AppOptions& options);
    bool init(std::string& error);
    // Opens the window and its context with `samples` (then without, if the driver says no;
    // `samples` says which) and reads the renderer's name.
    bool openWindow(uint32_t flags, int& samples, std::string& error);
    void installCommands(ScriptRunner& runner);
    ScriptRunner::Result runWith(Engine& engine,
                                 const std::function<ScriptRunner::Result(ScriptRunner&)>& body);
    void contextGone(const char* how);
    void endFrame();  // the Render hook: draw, show, feed the sound device
    void rebuildFonts(float bakeScale);
    void toggleFullscreen();
    // The display settings as the game last set them: full screen, vsync.
    void applyDisplay();
    // Waits out the frame-rate cap after a frame that began at `frameStart` (a counter value).
    void pace(unsigned long long frameStart);
    void sleepOut(unsigned long long frameStart, double share);
    int refreshRate() const;  // of the display the window is on; 60 when it does not say
    void drawScene(const ViewBox& view, int drawableWidth, int drawableHeight, unsigned fontTexture);
    void paintUi(int width, int height, const Letterbox& box);  // the ImGui frame, built, not drawn
    // A short line at the top while the game is not being saved (a full disk, a save open
    // in another copy of the game): the player should know before playing on.
    void drawSaveBanner(ImDrawList& dl, int w, const Letterbox& box);
    void drawWindowShape(ImDrawList& dl, int w, int h, const Letterbox& box);
    void captureShownFrame(int dw, int dh);
    bool copyBackBuffer(int dw, int dh);  // into fadeTexture_; false when the driver cannot
    bool fadeCopyFailed();
    void loadingFrame();  // between two parts of a scene build
    // Shows the frame just drawn (or, not `drawn`, leaves the one on screen) and notes its
    // time; `loading`: inside a scene build.
    void present(bool loading, bool drawn);
    // Notes a step of the start for the frame log, with its time from the process's start.
    void noteStart(const char* step);
    // Waits for the sound device and the cues made for the attached engine; the mixer runs
    // from then on where the device opened.
    void awaitSound();

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool imguiReady_ = false;
    std::string rendererName_;
    RenderQuality quality_ = RenderQuality::High;
    bool multisampled_ = false;
    Engine* engine_ = nullptr;
    int renderHook_ = 0, loadingHook_ = 0;
    bool closed_ = false, lost_ = false;
    bool scripted_ = false;        // a script drives the game: the real mouse hovers nothing
    bool realTimeScript_ = false;  // the script's frames keep to the wall clock (`pace real`)
    bool vsyncApplied_ = false;
    unsigned long long lastCounter_ = 0;
    double lastFrameSeconds_ = 1.0 / 60;
    RenderList list_;
    DebugOverlay overlay_;
    std::unique_ptr<PointerRouter> router_;
    std::unique_ptr<UiFocus> focus_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<ImFontAtlas> fontAtlas_;  // io.Fonts: baked while the window opens
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::future<bool> audioOpening_;  // the device opening, started before the window
    std::future<bool> soundStart_;    // the device open and the attached engine's cues made
    static constexpr size_t kStartSteps = 16;
    std::vector<std::pair<const char*, double>> startSteps_;
    std::FILE* frameLog_ = nullptr;   // --frame-log
    Engine* loggedEngine_ = nullptr;  // the engine whose scene loads the log notes
    std::string loadedScene_;         // a scene this frame loaded, for the log
    // The hand-over between scenes: the last frame of the old scene, drawn over the new one
    // and fading out.
    static constexpr double kFadeSeconds = 0.25;
    unsigned fadeTexture_ = 0;
    unsigned fadeFramebuffer_ = 0;  // the fade texture as a blit target (a graphics card)
    int fadeWidth_ = 0, fadeHeight_ = 0;
    bool capturePending_ = false;  // a scene loaded: keep the frame on screen before drawing
    double fadeLeft_ = 0;          // seconds of the fade still to run
    uint64_t presented_ = 0;       // frames drawn and shown
    uint64_t reused_ = 0;          // frames that left the picture on screen as it was
    bool reusedLast_ = false;
    StillFrame still_;
    bool copyEveryFrame_ = false;        // a graphics card: each frame is kept before it is shown
    std::vector<uint8_t> fadePixels_;    // the frame on its way through memory
    std::optional<double> firstSwapMs_;  // when the first frame was shown, from the process's start
    bool firstFrameLogged_ = false;
    // A scene built in parts: frames shown between the parts, with what the build shows.
    static constexpr double kLoadingFrameSeconds = 0.012;  // of parts done before one is shown
    bool loadingLogged_ = false;  // the log notes the build before its first loading frame
    std::string loadingShot_;     // a picture asked for, of a loading frame half-way through
    std::string loadingShotError_;
};

}  // namespace skid
