// The floor under the game's time to first frame: a bare window with an OpenGL 3.3 core
// context opened as the game opens its own, cleared and shown once. Prints the time from the
// process's start to that first swap, counted as the game counts its own ("# first frame" in
// its frame log). scripts/bench-frames.sh runs both, again and again, and takes medians.
#include <SDL.h>

#include <cstdio>

#include "platform/core/ProcessClock.h"
#include "platform/render/gl/GlApi.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_gfx_bare_window: no display (%s); run it under xvfb-run\n",
                     SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    std::string error;
    if (!context || !skid::gl::load(error)) {
        std::fprintf(stderr, "bench_gfx_bare_window: no OpenGL 3.3 (%s)\n",
                     error.empty() ? SDL_GetError() : error.c_str());
        return 2;
    }
    skid::gl::ClearColor(0, 0, 0, 1);
    skid::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::printf("first frame %.0f ms\n", skid::msSinceProcessStart());
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(skid::gl::GetString(GL_RENDERER)));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
