#include "platform/app/WindowApp.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <utility>
#include <vector>

#include "platform/app/BuildStamp.h"
#include "platform/app/HeadlessApp.h"
#include "platform/app/InputCommands.h"
#include "platform/app/PngCheck.h"
#include "platform/app/StillFrame.h"
#include "platform/app/WindowInput.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/CueLibrary.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessClock.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlTextures.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Image.h"
#include "platform/ui/Letterbox.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/draw/FontSet.h"
#include "platform/ui/draw/UiPainter.h"
#include "platform/ui/draw/UiTheme.h"

namespace skid {

namespace {

// Renderers that draw on the processor: llvmpipe and softpipe (Mesa), SwiftShader, and
// drivers that call themselves software.
bool isSoftwareRenderer(const std::string& name) {
    for (const char* n : {"llvmpipe", "softpipe", "SwiftShader", "Software", "software"})
        if (name.find(n) != std::string::npos) return true;
    return false;
}

// What the cached textures were made by: the game's version and its build.
std::string textureCacheKey() {
    return std::string("skidline ") + SKIDLINE_VERSION + " " + buildStamp();
}

}  // namespace

ViewBox viewBoxOf(const Letterbox& box, int drawableWidth, int drawableHeight) {
    const Rect kept = box.canvasRect();
    const float sx = float(drawableWidth) / float(box.windowWidth);
    const float sy = float(drawableHeight) / float(box.windowHeight);
    ViewBox v;
    v.x = std::clamp(int(std::lround(kept.x * sx)), 0, drawableWidth - 1);
    v.w = std::clamp(int(std::lround(kept.w * sx)), 1, drawableWidth - v.x);
    int top = std::clamp(int(std::lround(kept.y * sy)), 0, drawableHeight - 1);
    v.h = std::clamp(int(std::lround(kept.h * sy)), 1, drawableHeight - top);
    v.y = drawableHeight - top - v.h;
    return v;
}

WindowApp::WindowApp(const AppOptions& options) : options_(options) {}

bool WindowApp::openWindow(Uint32 flags, int& samples, std::string& error) {
    // With the samples asked for, else without them when the driver says no.
    for (int tried : {samples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
        window_ = SDL_CreateWindow("Skidline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.windowWidth, options_.windowHeight, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            samples = tried;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        error =
            std::string("cannot open a window with OpenGL 3.3 (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!gl::load(error)) return false;
    rendererName_ = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    return true;
}

std::unique_ptr<WindowApp> WindowApp::open(const AppOptions& options, std::string& error) {
    std::unique_ptr<WindowApp> app(new WindowApp(options));
    if (!app->init(error)) return nullptr;
    return app;
}

bool WindowApp::init(std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is finger 0 already
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // No X11 or Wayland display named: only a bare console (KMS/DRM) can still show the game;
    // this spares the player the Wayland library's complaint before our own one line.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("there is no display to open a window on (") + SDL_GetError() +
                "); run with --headless, or under xvfb-run";
        return false;
    }
    // With no display SDL falls back to drawing off screen, where no player would see the
    // game; only someone who asks for that driver by name gets it.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "there is no display to open a window on; run with --headless, or under xvfb-run";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logInfo(std::string("no game controller support: ") + SDL_GetError());
    noteStart("display");
    // Neither the sound device nor the fonts are needed to make the window, and both take
    // longer than a frame: they start now on threads of their own while the window opens.
    // The fonts are baked for the window asked for; a window that comes out another size
    // bakes them again below, as a resize would.
    audio_ = std::make_unique<SdlAudioOutput>();
    audioOpening_ = std::async(std::launch::async, [out = audio_.get()] { return out->open(); });
    int guessW = options_.windowWidth, guessH = options_.windowHeight;
    SDL_DisplayMode desktop{};
    if (options_.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        guessW = desktop.w;
        guessH = desktop.h;
    }
    fonts_ = std::make_unique<FontSet>();
    fontAtlas_ = std::make_unique<ImFontAtlas>();
    const float guessedBake = Letterbox::fit(guessW, guessH).scale;
    std::future<void> fontsBaking = std::async(std::launch::async, [this, guessedBake] {
        fonts_->build(*fontAtlas_, guessedBake);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        fontAtlas_->GetTexDataAsRGBA32(&pixels, &w, &h);  // kept in the atlas for the upload
    });

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Four samples smooth the edges of the scene on a graphics card; a software renderer
    // spends a large share of each frame on them, so by default it draws without. Which one
    // draws is known only once a context exists: unless the flag chose, a hidden window without
    // samples asks first, and on a software renderer it is the window, shown as it is (the
    // window opens once); a graphics card gets a window with four in its place.
    const bool chosen = options_.msaaSamples >= 0;
    int samples = chosen ? options_.msaaSamples : 0;
    if (!openWindow(flags | (chosen ? 0 : SDL_WINDOW_HIDDEN), samples, error)) return false;
    if (!chosen && !isSoftwareRenderer(rendererName_)) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        samples = 4;
        if (!openWindow(flags, samples, error)) return false;
    } else if (!chosen) {
        SDL_ShowWindow(window_);
    }
    const int wanted = samples;
    copyEveryFrame_ = !isSoftwareRenderer(rendererName_);
    multisampled_ = wanted > 0;
    quality_ = options_.quality.value_or(defaultQuality(isSoftwareRenderer(rendererName_)));
    logInfo("OpenGL renderer: " + rendererName_ + (wanted ? "" : " (no multisampling)"));
    noteStart("window");

    // The atlas is Dear ImGui's own but built apart from its context, which counts every
    // allocation it sees: the bake is over before the context is made.
    fontsBaking.get();
    noteStart("fonts");
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(fontAtlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is worth saving
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiReady_ = true;

    textures_ = std::make_unique<GlTextures>(dataDir());
    scene_ = std::make_unique<GlSceneRenderer>(*textures_);
    if (!scene_->init(error)) {
        error = "the scene shaders do not build on this driver: " + error;
        return false;
    }
    painter_ = std::make_unique<UiPainter>(*textures_, *fonts_);
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float bake = Letterbox::fit(w, h).scale * (w > 0 ? float(dw) / float(w) : 1.0f);
    if (bake != fonts_->scale()) fonts_->build(*io.Fonts, bake);
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    noteStart("renderer");
    return true;
}

WindowApp::~WindowApp() {
    detach();
    awaitSound();
    if (audioOpening_.valid()) audioOpening_.wait();  // a window never attached
    if (frameLog_) std::fclose(frameLog_);
    mixer_.reset();
    audio_.reset();
    painter_.reset();
    if (fadeFramebuffer_ && gl::DeleteFramebuffers) gl::DeleteFramebuffers(1, &fadeFramebuffer_);
    if (fadeTexture_ && gl::DeleteTextures) gl::DeleteTextures(1, &fadeTexture_);
    scene_.reset();
    textures_.reset();
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    fontAtlas_.reset();  // shared with the context, which does not free it
    input_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WindowApp::setVsync(bool on) {
    vsyncApplied_ = on;
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive where the driver has it.
    if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) return true;
    logInfo(std::string("the driver refuses vsync (") + SDL_GetError() +
            "); the frame-rate cap paces the frames");
    return false;
}

void WindowApp::applyDisplay() {
    DisplaySettings& d = displaySettings(*engine_);
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (d.fullscreen != full)
        SDL_SetWindowFullscreen(window_, d.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!scripted_ && d.vsync != vsyncApplied_) setVsync(d.vsync);
}

void WindowApp::pace(unsigned long long frameStart) {
    if (scripted_) return;
    int cap = displaySettings(*engine_).frameCap;
    // A frame shown again waits for no swap: without a cap it would spin at a thousand
    // frames a second showing nothing new, so it waits out the display's refresh instead.
    if (cap <= 0 && reusedLast_) cap = refreshRate();
    if (cap > 0) sleepOut(frameStart, 1.0 / cap);
}

void WindowApp::sleepOut(unsigned long long frameStart, double share) {
    // Sleep out the rest of the frame's share of a second; a late frame does not sleep.
    const double freq = double(SDL_GetPerformanceFrequency());
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
    double rest = share - spent;
    if (rest > 0.0005) SDL_Delay(Uint32(rest * 1000));
}

int WindowApp::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void WindowApp::setIcon(const Pixels& icon) {
    if (!window_ || icon.width <= 0 || icon.height <= 0) return;
    // The surface only borrows the pixels: SDL copies them into the window's icon.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height,
                                           32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

bool WindowApp::hasSound() const {
    return audio_ && audio_->active();
}

void WindowApp::attach(Engine& engine) {
    detach();
    engine_ = &engine;
    router_ = std::make_unique<PointerRouter>(engine);
    focus_ = std::make_unique<UiFocus>(engine);
    input_ = std::make_unique<WindowInput>(engine.input());
    renderHook_ = engine.addHook(FramePhase::Render, [this] { endFrame(); });
    loadingHook_ = engine.addHook(FramePhase::Loading, [this] { loadingFrame(); });
    // The game has added its textures by now: make them ahead, cached in the cache folder. An
    // earlier version kept the cache beside the saved game, where backups copied it.
    std::filesystem::path store =
        options_.storePath.empty() ? SqlitePreferenceStore::defaultPath() : options_.storePath;
    std::filesystem::path cache = cacheHome() / "textures.cache";
    moveFromOldPlace(store.parent_path().empty() ? std::filesystem::path("textures.cache")
                                                 : store.parent_path() / "textures.cache",
                     cache);
    // The pictures the scene already on shows come first: the first frame waits for them.
    std::vector<std::string> shown;
    for (const Image* img : engine.componentsOf<Image>())
        if (img->isActiveAndEnabled() && !img->sprite.empty()) shown.push_back(img->sprite);
    textures_->startBaking(textureLibrary(engine), cache.string(), textureCacheKey(), shown);
    renderQuality(engine) = quality_;
    // The --fullscreen flag wins over the stored choice.
    if (options_.fullscreen) displaySettings(engine).fullscreen = true;
    // The game adds its cues after the window opens. They take longer to make than the first
    // frames, and nothing but the mixer reads them: they are made on a thread once the device is
    // open, and the mixer starts after the first frame is shown (see present).
    awaitSound();
    soundStart_ = std::async(std::launch::async, [this, cues = &cueLibrary(engine)] {
        const bool open = audioOpening_.valid() ? audioOpening_.get() : audio_ && audio_->active();
        if (open) cues->makeAll();
        return open;
    });
    noteStart("attached");
    if (!options_.frameLog.empty() && !frameLog_) {
        frameLog_ = std::fopen(options_.frameLog.c_str(), "w");
        if (!frameLog_)
            logError("cannot write the frame log to " + options_.frameLog + "; running without it");
    }
    if (loggedEngine_ != &engine) {
        loggedEngine_ = &engine;
        engine.scenes().onLoaded([this](const std::string& name) {
            loadedScene_ = name;
            loadingLogged_ = false;
            if (presented_ > 0) capturePending_ = true;
        });
    }
    lastCounter_ = SDL_GetPerformanceCounter();
    still_.forget();
}

void WindowApp::noteStart(const char* step) {
    if (!firstSwapMs_ && startSteps_.size() < kStartSteps)
        startSteps_.push_back({step, msSinceProcessStart()});
}

void WindowApp::awaitSound() {
    if (!soundStart_.valid()) return;
    if (soundStart_.get() && !mixer_) mixer_ = std::make_unique<AudioMixer>();
}

void WindowApp::detach() {
    if (!engine_) return;
    awaitSound();  // its cues are the engine's
    engine_->removeHook(renderHook_);
    engine_->removeHook(loadingHook_);
    focus_.reset();
    router_.reset();
    input_.reset();
    engine_ = nullptr;
}

void WindowApp::toggleFullscreen() {
    DisplaySettings& d = displaySettings(*engine_);
    d.fullscreen = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    applyDisplay();
}

bool WindowApp::pumpEvents() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Letterbox box = Letterbox::fit(w, h);
    // The game lays its widgets out on the canvas this window's shape gives, this frame.
    if (engine_) CanvasSize::set(*engine_, box.canvasWidth);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                // Uncovered, resized, shown again: what the window showed may be gone.
                still_.forget();
                break;
            case SDL_AUDIODEVICEREMOVED:
                if (!e.adevice.iscapture && audio_) {
                    awaitSound();  // not while the device is still opening on its thread
                    if (!audioOpening_.valid()) audio_->removed(e.adevice.which);
                }
                break;
            case SDL_RENDER_DEVICE_RESET:
                contextGone("the graphics device was reset");
                break;
            default:
                break;
        }
        if (input_) input_->handle(e, box);
    }
    return !closed_ && !lost_;
}

void WindowApp::rebuildFonts(float bakeScale) {
    fonts_->build(*ImGui::GetIO().Fonts, bakeScale);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

bool WindowApp::render(bool mayReuse) {
    if (!engine_ || lost_) return false;
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return false;  // minimised
    Letterbox box = Letterbox::fit(w, h);
    CanvasSize::set(*engine_, box.canvasWidth);
    float bake = box.scale * float(dw) / float(w);
    if (std::fabs(bake / fonts_->scale() - 1.0f) > 0.08f) rebuildFonts(bake);

    if (capturePending_) captureShownFrame(dw, dh);
    // The 3D view fills the canvas's rectangle and no more: past 4:3..21:9 the bars beside it
    // stay dark. GL counts drawable pixels from the bottom left.
    const ViewBox view = viewBoxOf(box, dw, dh);
    list_.build(*engine_, float(view.w) / float(view.h));
    ImGuiIO& io = ImGui::GetIO();
    const GLuint fontTexture = GLuint(reinterpret_cast<intptr_t>(io.Fonts->TexID));
    // A 3D view that may change is drawn first, as always, so the overlay reports its draw.
    std::optional<uint64_t> still;
    if (fadeLeft_ <= 0)
        still = StillFrame::scene(list_, renderSettings(*engine_),
                                  {w, h, dw, dh, view.x, view.y, view.w, view.h, int(renderQuality(*engine_)),
                                   multisampled_, fonts_->scale()});
    if (!still) drawScene(view, dw, dh, fontTexture);
    paintUi(w, h, box);
    std::optional<uint64_t> sum;
    if (still) sum = StillFrame::frame(*still, *ImGui::GetDrawData());
    if (sum && mayReuse && still_.onScreen(*sum)) {
        // The picture on screen is this one: shown again, not drawn. The shaders still warm.
        gl::Viewport(view.x, view.y, view.w, view.h);
        if (!textures_->baker() || textures_->baker()->finished())
            scene_->warmUp(view.w, view.h, fontTexture);
        gl::Viewport(0, 0, dw, dh);
        return false;
    }
    if (still) drawScene(view, dw, dh, fontTexture);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    noteStart("ui");  // the first frame's
    still_.drawing(sum);
    return true;
}

void WindowApp::drawScene(const ViewBox& view, int dw, int dh, unsigned fontTexture) {
    gl::Viewport(0, 0, dw, dh);
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(theme::kBars.r, theme::kBars.g, theme::kBars.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list_.hasCamera()) {
        Color sky = renderSettings(*engine_).sky;
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(view.x, view.y, view.w, view.h);
        gl::ClearColor(sky.r, sky.g, sky.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::Disable(GL_SCISSOR_TEST);
    }
    gl::Viewport(view.x, view.y, view.w, view.h);
    scene_->setQuality(renderQuality(*engine_), multisampled_);
    scene_->draw(list_, renderSettings(*engine_), fonts_->large(), fontTexture, view.x, view.y, view.w,
                 view.h);
    // Once the textures are made: the baker's thread would slow the compiles to long frames.
    if (!textures_->baker() || textures_->baker()->finished()) scene_->warmUp(view.w, view.h, fontTexture);
    gl::Viewport(0, 0, dw, dh);
    noteStart("scene");  // the first frame's
}

void WindowApp::paintUi(int w, int h, const Letterbox& box) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = std::max(io.DeltaTime, 1e-4f);  // two draws in one tick (a screenshot) are fine
    ImGui::NewFrame();
    Vec2 pointer;
    bool over = input_ && input_->pointer(pointer);
    painter_->paint(*engine_, *ImGui::GetBackgroundDrawList(), box, over && !scripted_ ? &pointer : nullptr);
    drawWindowShape(*ImGui::GetBackgroundDrawList(), w, h, box);
    drawSaveBanner(*ImGui::GetForegroundDrawList(), w, box);
    if (fadeLeft_ > 0 && fadeTexture_) {
        auto alpha = int(255 * std::clamp(fadeLeft_ / kFadeSeconds, 0.0, 1.0));
        ImGui::GetForegroundDrawList()->AddImage(reinterpret_cast<ImTextureID>(intptr_t(fadeTexture_)),
                                                 {0, 0}, {float(w), float(h)}, {0, 1}, {1, 0},
                                                 IM_COL32(255, 255, 255, alpha));
    }
    DebugOverlay::Frame f;
    f.frameSeconds = lastFrameSeconds_;
    f.drawCalls = scene_->stats().drawCalls;
    f.instances = scene_->stats().instances;
    f.triangles = scene_->stats().triangles;
    f.renderer = rendererName_.c_str();
    f.pointerCanvas = over ? &pointer : nullptr;
    if (over) {
        // The canvas and the 3D view share one rectangle.
        f.pointerNdc = {2 * pointer.x / box.canvasWidth - 1, 1 - 2 * pointer.y / box.canvasHeight};
    }
    overlay_.draw(*engine_, list_, f);
    ImGui::Render();
}

void WindowApp::drawSaveBanner(ImDrawList& dl, int w, const Letterbox& box) {
    const std::string problem = Prefs::store().saveProblem();
    if (problem.empty()) return;
    const Rect kept = box.canvasRect();
    const float size = std::clamp(kept.h / 26.0f, 14.0f, 34.0f);
    ImFont* font = fonts_->pick(size, true);
    const ImVec2 text = font->CalcTextSizeA(size, FLT_MAX, 0, problem.c_str());
    const float pad = size * 0.45f;
    const float x = std::max(kept.x + pad, (float(w) - text.x) * 0.5f), y = kept.y + pad;
    dl.AddRectFilled({x - pad, y - pad * 0.6f}, {x + text.x + pad, y + text.y + pad * 0.6f},
                     IM_COL32(150, 28, 24, 235), pad * 0.6f);
    dl.AddText(font, size, {x, y}, IM_COL32(255, 255, 255, 255), problem.c_str());
}

void WindowApp::drawWindowShape(ImDrawList& dl, int w, int h, const Letterbox& box) {
    // Landscape windows from 4:3 to 21:9 are all canvas; past that the canvas stops at the
    // widest (or tallest) of them and the rest is dark bars, painted over whatever a 3D pass
    // may have left there. An upright window asks to be turned, over a darkened frame.
    const ImU32 bars = ImGui::ColorConvertFloat4ToU32({theme::kBars.r, theme::kBars.g, theme::kBars.b, 1});
    const Rect kept = box.canvasRect();
    const float right = kept.x + kept.w, bottom = kept.y + kept.h;
    if (kept.x > 0.5f) {
        dl.AddRectFilled({0, 0}, {kept.x, float(h)}, bars);
        dl.AddRectFilled({right, 0}, {float(w), float(h)}, bars);
    }
    if (kept.y > 0.5f) {
        dl.AddRectFilled({0, 0}, {float(w), kept.y}, bars);
        dl.AddRectFilled({0, bottom}, {float(w), float(h)}, bars);
    }
    if (w >= h) return;
    dl.AddRectFilled({0, 0}, {float(w), float(h)}, IM_COL32(5, 8, 14, 215));
    ImFont* font = fonts_->pick(56, true);
    const char* line1 = "Turn your device";
    const char* line2 = "this game plays sideways";
    float size = std::min(float(w) / 12.0f, 64.0f);
    ImVec2 a = font->CalcTextSizeA(size, FLT_MAX, 0, line1);
    ImVec2 b = font->CalcTextSizeA(size * 0.55f, FLT_MAX, 0, line2);
    float cy = float(h) * 0.5f;
    // A phone turning: an upright outline and a sideways one beside it.
    float u = size * 0.9f;
    ImVec2 c{float(w) * 0.5f, cy - size * 2.2f};
    dl.AddRect({c.x - u * 1.5f, c.y - u * 0.8f}, {c.x - u * 0.7f, c.y + u * 0.6f},
               IM_COL32(255, 255, 255, 150), 8, 0, 4);
    dl.AddRect({c.x - 0.1f * u, c.y - u * 0.3f}, {c.x + u * 1.5f, c.y + u * 0.5f},
               IM_COL32(255, 179, 26, 255), 8, 0, 4);
    dl.AddText(font, size, {(float(w) - a.x) * 0.5f, cy - a.y * 0.5f}, IM_COL32(255, 255, 255, 255), line1);
    dl.AddText(font, size * 0.55f, {(float(w) - b.x) * 0.5f, cy + a.y * 0.7f}, IM_COL32(255, 255, 255, 170),
               line2);
}

void WindowApp::captureShownFrame(int dw, int dh) {
    // The frame on screen is still the old scene's: laid over the new scene and fading, it
    // keeps a change of scene from cutting to black. A software renderer's swap copies the
    // back buffer out and leaves it as it was, so it is read from there; a graphics card's
    // swap does not, so there each frame is copied before it is shown (a cheap blit there).
    capturePending_ = false;
    bool copied = copyEveryFrame_ ? fadeTexture_ != 0 : copyBackBuffer(dw, dh);
    fadeLeft_ = copied ? kFadeSeconds : 0;
}

bool WindowApp::copyBackBuffer(int dw, int dh) {
    if (!fadeTexture_) {
        gl::GenTextures(1, &fadeTexture_);
        gl::BindTexture(GL_TEXTURE_2D, fadeTexture_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {  // earlier errors are not this copy's
    }
    gl::BindTexture(GL_TEXTURE_2D, fadeTexture_);
    if (copyEveryFrame_) {
        // A blit, not a texture copy: it also resolves a multisampled window, which a copy
        // from the back buffer cannot read.
        if (!fadeFramebuffer_ || fadeWidth_ != dw || fadeHeight_ != dh) {
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            if (!fadeFramebuffer_) gl::GenFramebuffers(1, &fadeFramebuffer_);
            gl::BindFramebuffer(GL_FRAMEBUFFER, fadeFramebuffer_);
            gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fadeTexture_, 0);
            bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            fadeWidth_ = complete ? dw : 0;
            fadeHeight_ = complete ? dh : 0;
            if (!complete) return fadeCopyFailed();
        }
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, fadeFramebuffer_);
        gl::ReadBuffer(GL_BACK);
        gl::BlitFramebuffer(0, 0, dw, dh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // Through memory: a software renderer copies on the GPU path with a blit shader it
        // would first have to build, a long frame; read and upload are plain copies there.
        gl::ReadBuffer(GL_BACK);
        fadePixels_.resize(size_t(dw) * size_t(dh) * 4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
        gl::ReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, fadePixels_.data());
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE, fadePixels_.data());
    }
    if (gl::GetError() == GL_NO_ERROR) return true;
    return fadeCopyFailed();
}

bool WindowApp::fadeCopyFailed() {
    // A driver that cannot copy its frame: scene changes cut instead.
    copyEveryFrame_ = false;
    if (fadeFramebuffer_) gl::DeleteFramebuffers(1, &fadeFramebuffer_);
    fadeFramebuffer_ = 0;
    gl::DeleteTextures(1, &fadeTexture_);
    fadeTexture_ = 0;
    return false;
}

void WindowApp::contextGone(const char* how) {
    if (lost_) return;
    lost_ = true;
    logError(std::string(how) + "; the game stops here, the saved game is kept");
}

void WindowApp::endFrame() {
    // The face's own keys come through Input like the game's, so a script can press them too.
    const Input& in = engine_->input();
    if (in.keyPressed("f1")) overlay_.visible = !overlay_.visible;
    if (in.keyPressed("f11")) toggleFullscreen();
    applyDisplay();
    present(false, render(true));
}

void WindowApp::loadingFrame() {
    // The build runs inside one game frame; a frame is shown once a frame's worth of its
    // parts is done, so that the loading screen moves with the work and never stands still.
    if (!engine_ || lost_) return;
    unsigned long long now = SDL_GetPerformanceCounter();
    if (double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()) < kLoadingFrameSeconds) return;
    const bool drawn = render(false);
    if (!loadingShot_.empty() && engine_->scenes().buildSteps().progress() >= 0.5f) {
        std::string path;
        path.swap(loadingShot_);
        screenshot(path, loadingShotError_);
    }
    if (frameLog_ && !loadingLogged_)
        std::fprintf(frameLog_, "# building %s\n", engine_->scenes().activeScene().c_str());
    loadingLogged_ = true;
    present(true, drawn);
}

void WindowApp::present(bool loading, bool drawn) {
    // Not while a fade runs: the frame holds the fading picture, which would fade again.
    if (drawn && copyEveryFrame_ && fadeLeft_ <= 0) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (dw > 0 && dh > 0) copyBackBuffer(dw, dh);
    }
    // A frame not drawn leaves the picture on screen as it is: no swap.
    if (drawn) {
        SDL_GL_SwapWindow(window_);
        still_.shown();
        ++presented_;
        if (!firstSwapMs_) firstSwapMs_ = msSinceProcessStart();
    } else {
        ++reused_;
    }
    reusedLast_ = !drawn;
    if (gl::GetGraphicsResetStatus && gl::GetGraphicsResetStatus() != GL_NO_ERROR)
        contextGone("the graphics context was lost");
    // The first frame is on screen: from here the sound is heard from the game's start, as
    // though it had been ready all along (the mixer plays each source from where it is).
    if (firstSwapMs_) awaitSound();
    // A loading frame takes no game time: a fade on screen waits for the next game frame.
    if (!loading) fadeLeft_ = std::max(0.0, fadeLeft_ - engine_->time().unscaledDeltaTime);
    // Textures made ahead go up while a frame has time to spare.
    textures_->uploadReady(3.0);
    unsigned long long now = SDL_GetPerformanceCounter();
    lastFrameSeconds_ = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (frameLog_) {
        if (!firstFrameLogged_ && firstSwapMs_) {
            // Then what came before it, step by step, so a slow start shows where it went.
            std::fprintf(frameLog_, "# first frame %.0f ms\n", *firstSwapMs_);
            for (const auto& [step, ms] : startSteps_)
                std::fprintf(frameLog_, "# start %s %.0f ms\n", step, ms);
            firstFrameLogged_ = true;
        }
        if (!loadedScene_.empty()) std::fprintf(frameLog_, "# load %s\n", loadedScene_.c_str());
        loadedScene_.clear();
        // What the frame cost the renderer beside its time, so every change to the world shows;
        // a frame shown again unchanged drew nothing and says so.
        if (drawn)
            std::fprintf(frameLog_, "%.2f %lld %d\n", lastFrameSeconds_ * 1000,
                         static_cast<long long>(scene_->stats().triangles), scene_->stats().drawCalls);
        else
            std::fprintf(frameLog_, "%.2f 0 0 same\n", lastFrameSeconds_ * 1000);
    }
    if (mixer_ && audio_ && audio_->active()) {
        // The scene is heard from where it is seen, unless the game puts a listener elsewhere.
        if (list_.hasCamera()) mixer_->setCamera(list_.view().eye, list_.view().forward);
        audio_->pump(*mixer_, *engine_, std::clamp(lastFrameSeconds_ * 2.5, 0.05, 0.25));
    }
}

bool WindowApp::screenshot(const std::string& path, std::string& error) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw <= 0 || dh <= 0) {
        error = "the window has no area to take a picture of";
        return false;
    }
    render(false);
    std::vector<uint8_t> px(size_t(dw) * size_t(dh) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL's rows start at the bottom; a PNG's at the top. The frame is opaque.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = size_t(dw) * 4;
    for (int y = 0; y < dh; ++y) {
        const uint8_t* src = px.data() + size_t(dh - 1 - y) * row;
        std::copy(src, src + row, flipped.data() + size_t(y) * row);
    }
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), dw, dh, 4, flipped.data(), int(row))) {
        error = "cannot write the screenshot to " + path;
        return false;
    }
    return true;
}

void WindowApp::installCommands(ScriptRunner& runner) {
    InputCommands::install(runner);
    // screenshot FILE, or screenshot FILE loading: the picture of a loading frame half-way
    // through the next scene build, taken when that comes (a failure to save it fails the
    // next screenshot).
    runner.addCommand("screenshot", [this](ScriptRunner&, const ScriptLine& l) {
        ScriptRunner::needWords(l, 2, 3, "screenshot FILE [loading]");
        if (!loadingShotError_.empty()) throw ScriptStop{1, std::exchange(loadingShotError_, {})};
        if (l.words.size() == 3) {
            if (l.words[2].text != "loading") ScriptRunner::bad("usage: screenshot FILE [loading]");
            loadingShot_ = l.words[1].text;
            return;
        }
        std::string error;
        if (!screenshot(l.words[1].text, error)) throw ScriptStop{1, error};
    });
    // pace real | pace fast: real keeps each frame to its wall-clock share, for recordings of
    // the sound device, which plays in real time; fast (the default) draws as fast as it can.
    runner.addCommand(
        "pace", [this](ScriptRunner&, const ScriptLine& l) { realTimeScript_ = HeadlessApp::paceIsReal(l); });
    // mark NAME: a line "# mark NAME" in the frame log, where a measured stretch begins.
    runner.addCommand("mark", [this](ScriptRunner&, const ScriptLine& l) {
        ScriptRunner::needWords(l, 2, 2, "mark NAME");
        if (frameLog_) {
            std::fprintf(frameLog_, "# mark %s\n", l.words[1].text.c_str());
            std::fflush(frameLog_);  // a harness may be waiting for it as the script runs
        }
    });
    // expect png FILE drawn | expect png FILE differs NAME...
    runner.addExpectation("png", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.words.size() < 4)
            ScriptRunner::bad("usage: expect png FILE drawn, or expect png FILE differs NAME...");
        Pixels p;
        std::string error;
        if (!PngCheck::load(l.words[2].text, p, error)) ScriptRunner::expected("a picture", error);
        const std::string& what = l.words[3].text;
        if (what == "drawn") {
            ScriptRunner::needWords(l, 4, 4, "expect png FILE drawn");
            float flat = PngCheck::flatShare(p);
            if (flat > 0.97f)
                ScriptRunner::expected(l.words[2].text + " with drawn content",
                                       std::to_string(int(flat * 100)) + "% of it in one colour");
            return;
        }
        if (what != "differs" || l.words.size() < 5)
            ScriptRunner::bad("usage: expect png FILE drawn, or expect png FILE differs NAME...");
        Letterbox box = Letterbox::fit(p.width, p.height);
        for (size_t i = 4; i < l.words.size(); ++i) {
            SceneObject& o = r.object(l.words[i]);
            if (!o.getComponent<RectTransform>())
                ScriptRunner::bad("\"" + o.path() + "\" has no RectTransform");
            float c = PngCheck::contrast(p, box.toWindow(UiSystem::shownRect(o)), 12 * box.scale);
            if (c < 0.06f)
                ScriptRunner::expected("\"" + o.path() + "\" to stand out in " + l.words[2].text,
                                       "a colour difference of " + std::to_string(c) + " from around it");
        }
    });
    if (extendRunner) extendRunner(runner);
}

ScriptRunner::Result WindowApp::runScriptFile(Engine& engine, const std::string& path) {
    return runWith(engine, [&](ScriptRunner& r) { return r.runFile(path); });
}

ScriptRunner::Result WindowApp::runScript(Engine& engine, const std::string& text, const std::string& name) {
    return runWith(engine, [&](ScriptRunner& r) { return r.runText(text, name); });
}

ScriptRunner::Result WindowApp::runWith(Engine& engine,
                                        const std::function<ScriptRunner::Result(ScriptRunner&)>& body) {
    attach(engine);
    const double dt = 1.0 / options_.fps;
    ScriptRunner runner(engine, options_.fps, [this, &engine, dt] {
        if (!pumpEvents() || lost_)
            throw ScriptStop{
                1, lost_ ? "the graphics context was lost" : "the window was closed before the script ended"};
        const unsigned long long start = SDL_GetPerformanceCounter();
        engine.frame(dt);
        if (realTimeScript_) sleepOut(start, dt);
    });
    runner.maxFrames = options_.maxFrames();
    installCommands(runner);
    setVsync(false);  // a script runs as fast as it can draw
    scripted_ = true;
    realTimeScript_ = false;
    ScriptRunner::Result r = body(runner);
    scripted_ = false;
    detach();
    return r;
}

int WindowApp::run(Engine& engine) {
    if (!options_.script.empty()) return HeadlessApp::report(runScriptFile(engine, options_.script));
    attach(engine);
    setVsync(displaySettings(engine).vsync);
    double played = 0;
    unsigned long long last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (pumpEvents()) {
        unsigned long long now = SDL_GetPerformanceCounter();
        // Real time, but a long stall (a dragged window) does not jump the game ahead.
        double real = double(now - last) / freq;
        double dt = std::min(real, 0.1);
        last = now;
        const int loads = engine.scenes().loadCount();
        engine.frame(dt);
        pace(now);
        // A scene build takes no game time, however long its loading frames were: the next
        // frame counts from its end.
        if (engine.scenes().loadCount() != loads) last = SDL_GetPerformanceCounter();
        played += dt;
        if (lost_) break;
        if (options_.maxSeconds > 0 && played >= options_.maxSeconds) break;
    }
    detach();
    return lost_ ? 1 : 0;
}

}  // namespace skid
