#pragma once
// Cheaper stand-ins for detailed models, made once when a model is built: a subtree's meshes
// merged into one (each part's colour in its vertices), and a mesh simplified to a share of its
// triangles (meshoptimizer). Drawn far away, where the detail would cost more than it shows.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace skid {

class Renderer;
class SceneObject;

class MeshLod {
public:
    // The meshes of `parts` (renderers under `root`) in `root`'s space as one mesh, each vertex
    // carrying its part's material colour. Where `painted` says a part takes its colour from the
    // material of whatever draws the merged mesh, the vertex is white and marked for the paint
    // (alpha 1); the others keep their own colour (alpha 0).
    static std::shared_ptr<Mesh> merge(const SceneObject& root, const std::vector<const Renderer*>& parts,
                                       const std::function<bool(const Renderer&)>& painted, const char* name);
    // `mesh` with about `keep` of its triangles (0..1), its vertices welded by position first
    // so that hard edges do not hold the simplifier back; `sloppy` gives up the topology for the
    // smallest counts.
    static std::shared_ptr<Mesh> simplify(const Mesh& mesh, float keep, bool sloppy, const char* name);
};

}  // namespace skid
