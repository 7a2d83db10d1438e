/*
 * Gives the engine's own texture library its pictures on every call, but fills the shared sound
 * cue library once.
 */
#include "content/Content.h"

#include "content/SoundCues.h"
#include "content/Textures.h"
#include "content/VinylArt.h"
#include "platform/audio/CueLibrary.h"
#include "platform/render/TextureLibrary.h"

namespace skid {

void registerContent(Engine& engine) {
    TextureLibrary& textures = textureLibrary(engine);
    addSurfaceTextures(textures);
    addIconSprites(textures);
    addArtSprites(textures);
    addEffectTextures(textures);
    addVinylTextures(textures);
    // A static's initialiser runs on the first call only, so further engines skip it.
    static const bool cuesOnce = [] {
        addSoundCues(CueLibrary::instance());
        return true;
    }();
    (void)cuesOnce;
}

}  // namespace skid
