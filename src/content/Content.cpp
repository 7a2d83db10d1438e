#include "content/Content.h"

#include "content/Textures.h"
#include "content/VinylArt.h"
#include "platform/render/TextureLibrary.h"

namespace skid {

void registerContent() {
    static const bool once = [] {
        TextureLibrary& textures = TextureLibrary::instance();
        addSurfaceTextures(textures);
        addIconSprites(textures);
        addArtSprites(textures);
        addEffectTextures(textures);
        addVinylTextures(textures);
        return true;
    }();
    (void)once;
}

}  // namespace skid
