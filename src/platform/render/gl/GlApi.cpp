/*
 * Defines the function pointers as null and fills them through SDL, stopping at the first required
 * one that the driver does not offer.
 */
#include "platform/render/gl/GlApi.h"

#include <SDL.h>

namespace skid::gl {

#define SKID_GL_DEFINE(type, name) type name = nullptr;
SKID_GL_FUNCTIONS(SKID_GL_DEFINE)
#undef SKID_GL_DEFINE

PFNGLGETGRAPHICSRESETSTATUSPROC GetGraphicsResetStatus = nullptr;

// Needs a current context. After a false return the pointers later in the list are still null.
bool load(std::string& error) {
#define SKID_GL_LOAD(type, name)                                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                   \
    if (!name) {                                                                        \
        error = "the OpenGL driver has no gl" #name "; an OpenGL 3.3 driver is needed"; \
        return false;                                                                   \
    }
    SKID_GL_FUNCTIONS(SKID_GL_LOAD)
#undef SKID_GL_LOAD
    GetGraphicsResetStatus =
        reinterpret_cast<PFNGLGETGRAPHICSRESETSTATUSPROC>(SDL_GL_GetProcAddress("glGetGraphicsResetStatus"));
    // Older drivers offer the query under its ARB name; having neither is no failure.
    if (!GetGraphicsResetStatus)
        GetGraphicsResetStatus = reinterpret_cast<PFNGLGETGRAPHICSRESETSTATUSPROC>(
            SDL_GL_GetProcAddress("glGetGraphicsResetStatusARB"));
    return true;
}

}  // namespace skid::gl
