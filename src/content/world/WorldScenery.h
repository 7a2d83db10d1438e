#pragma once
// The static part of the world: ground, sea, roads, town, lots, hills, props. Geometry is
// gathered per cell of the world grid and per material into one mesh each, so a few square
// kilometres draw as a few hundred buffers that the renderer culls by cell; what the car can
// hit goes into one static triangle collider per cell (plus boxes for the ground and sea bed).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/world/WorldData.h"
#include "platform/render/MeshBuilder.h"

namespace skid {

class Engine;
class Material;
class SceneObject;

namespace world {

// Height of the land at a point: 0 plus the hills over it.
class Terrain {
public:
    // The land is drawn and collides as a grid of this many metres.
    static constexpr float kGrid = 10;
    explicit Terrain(const std::vector<Hill>& hills) : hills_(hills) {}
    float height(float x, float z) const;
    // The height of the land as its grid has it (what a car drives on), which is what
    // anything standing on the ground should stand on.
    float surface(float x, float z) const;
    bool hilly(float x0, float z0, float x1, float z1) const;  // any hill touches the rectangle

private:
    std::vector<Hill> hills_;
};

// Materials of the world by name, shared by every piece that uses them. Merged scenery
// draws materials that share a shader and texture as one group, the colour in the vertices.
class WorldMaterials {
public:
    explicit WorldMaterials(const WorldData& data);
    const std::shared_ptr<Material>& get(const std::string& name) const;
    float tile(const std::string& name) const;
    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    Color color(const std::string& name) const;
    // The group a material draws in ("lit_asphalt", "emissive", ...) and its white material.
    const std::string& group(const std::string& name) const;
    const std::shared_ptr<Material>& groupMaterial(const std::string& group) const;
    // Whether a group's lights show only at night.
    bool night(const std::string& group) const { return night_.count(group) != 0; }
    const std::set<std::string>& nightGroups() const { return night_; }

private:
    struct Entry {
        std::shared_ptr<Material> material;
        float tile = 4;
        Color color;
        std::string group;
    };
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::shared_ptr<Material>> groups_;
    std::set<std::string> night_;
};

// Small things (trees, lamps, bollards, kerbs, paint) are drawn in finer cells on their own
// layer, so that a camera can leave them out beyond a short distance.
constexpr int kSceneryDetailLayer = 9;
constexpr float kSceneryDetailDistance = 260;

// Gathers geometry by cell and material, then makes the scene objects.
class CellCanvas {
public:
    CellCanvas(float cellSize, const WorldMaterials& materials) : cell_(cellSize), materials_(materials) {}
    // The builder for drawn geometry of `material` in the cell that holds `at`.
    MeshBuilder& draw(const std::string& material, Vec3 at);
    // The builder for small drawn things near `at` (a half cell, on the detail layer).
    MeshBuilder& detail(const std::string& material, Vec3 at);
    // The builder for the static collider of the cell that holds `at`.
    MeshBuilder& solid(Vec3 at);
    // Makes "Cell_X_Z" objects under `parent`: one Renderer child per material group, one
    // collider child.
    void build(Engine& e, SceneObject* parent);
    size_t cellCount() const { return cells_.size(); }
    const WorldMaterials& materials() const { return materials_; }
    // The parts build() made for a material group (the night-only lights, the water).
    std::vector<SceneObject*> parts(const std::string& group) const {
        auto it = parts_.find(group);
        return it == parts_.end() ? std::vector<SceneObject*>{} : it->second;
    }

private:
    struct Cell {
        std::map<std::string, MeshBuilder> draw;
        MeshBuilder solid;
    };
    Cell& cellAt(Vec3 at);
    float cell_;
    const WorldMaterials& materials_;
    std::map<std::pair<int, int>, Cell> cells_;
    std::map<std::pair<int, int>, std::map<std::string, MeshBuilder>> details_;
    std::map<std::string, std::vector<SceneObject*>> parts_;
};

// Expands the town grid into street roads (added to `roads`).
void addTownStreets(const WorldData& data, std::vector<Road>& roads);
// The centre line of a road as the builder draws it: smoothed and closed as the road asks.
std::vector<Vec2> roadCentreLine(const Road& road);

// The scenery in parts, laid down in this order: ground, roads (in runs), town, rest. A part
// reads what the ones before it left (the trees' footprints), so the order is the whole
// build's order and the result the same as buildScenery's.
class SceneryBuild {
public:
    SceneryBuild(const WorldData& data, const std::vector<Road>& roads, const Terrain& terrain,
                 const WorldMaterials& materials, CellCanvas& canvas);
    ~SceneryBuild();
    SceneryBuild(const SceneryBuild&) = delete;
    SceneryBuild& operator=(const SceneryBuild&) = delete;
    void ground();                       // the land, lots and squares, the sea, the quay, the edge
    void roads(size_t from, size_t to);  // roads [from, to): carriageway, walks, lamps, trees
    void town();                         // the buildings and parks between the streets
    void rest();                         // blocks, ramps and props
    size_t roadCount() const;
    size_t roadPoints(size_t road) const;  // points of its centre line (a measure of its work)

private:
    void edge();
    struct State;
    std::unique_ptr<State> s_;
};

// Puts every static piece of the world into the canvas.
void buildScenery(const WorldData& data, const std::vector<Road>& roads, const Terrain& terrain,
                  const WorldMaterials& materials, CellCanvas& canvas);

// A wedge ramp (drawn and solid), its foot at `r.at` on the ground.
void rampGeometry(const Ramp& r, const Terrain& terrain, MeshBuilder& out, float uvTile);

}  // namespace world
}  // namespace skid
