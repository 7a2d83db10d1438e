#pragma once
// How the window face shows frames: full screen or not, vsync, and a cap on the frame rate
// (0: none). The game sets them (its settings page, the saved game); the window face reads
// them every frame, so a change takes effect at once. The cap holds whether or not the
// driver grants vsync, so an idle menu does not spin the processor.
namespace skid {

class Engine;

struct DisplaySettings {
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;  // frames a second at most; 0 for no cap
};

DisplaySettings& displaySettings(Engine& e);

}  // namespace skid
