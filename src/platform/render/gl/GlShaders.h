#pragma once
// The renderer's GLSL sources, one per file in shaders/ (main.frag.glsl is kMainFrag), built
// into the program as strings by cmake/EmbedShaders.cmake.
namespace skid::shaders {

extern const char* const kMainVert;  // the scene's surfaces
extern const char* const kMainFrag;  // without #version: the renderer puts it and the variant in front
extern const char* const kShadowVert;
extern const char* const kShadowFrag;
extern const char* const kBlobVert;  // soft ellipses: blob shadows and the glows' pools
extern const char* const kBlobFrag;
extern const char* const kPostVert;  // edge smoothing
extern const char* const kPostFrag;
extern const char* const kSkyVert;
extern const char* const kSkyFrag;
extern const char* const kLabelVert;  // 3D text
extern const char* const kLabelFrag;

}  // namespace skid::shaders
