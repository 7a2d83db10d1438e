/*
 * Turns the effects table into particle looks and rates, and gives cars the particle systems they
 * emit into. load() parses the table and keeps it in one shared slot; ensureParticles() and add()
 * read that slot and fall back to a default Table while it is empty. The cars of a scene share two
 * particle systems, so each pool size is a limit for all of them together. load() belongs before
 * the first car: pool sizes and a car's config are taken at creation, and a later load() does not
 * reach them.
 */
#include "content/CarEffects.h"

#include <cstdlib>
#include <optional>

#include "content/DataFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace CarEffects {
namespace {

// What load() read; the built-in looks until then (tests, tools).
std::optional<Table>& loaded() {
    static std::optional<Table> table;
    return table;
}

// The end pointer stays null unless the text has seven characters and starts with #, so a wrong
// shape and a stray letter among the digits fail through the same check. "#ff8000" gives 0xff8000;
// alpha has its own key and is 1 without it.
Color colour(const JsonValue& t) {
    JsonValue v = t.at("colour");
    std::string s = v.as<std::string>();
    char* end = nullptr;
    unsigned long x = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
    if (!end || *end != '\0') v.fail("expected a colour \"#rrggbb\"");
    Color c = Color::hex(unsigned(x));
    c.a = t.optionalField<float>("alpha", 1.0f, 0.0f, 1.0f);
    return c;
}

ParticleLook look(const JsonValue& t) {
    ParticleLook l;
    l.color = colour(t);
    l.size = t.field<float>("size", 0.0f, 20.0f);
    l.endSize = t.field<float>("endSize", 0.0f, 40.0f);
    l.life = t.field<float>("life", 0.01f, 20.0f);
    l.gravity = t.optionalField<float>("gravity", 0.0f, -50.0f, 50.0f);
    l.drag = t.optionalField<float>("drag", 0.0f, 0.0f, 50.0f);
    l.spread = t.optionalField<float>("spread", 0.0f, 0.0f, 50.0f);
    l.carry = t.optionalField<float>("carry", 0.0f, 0.0f, 1.0f);
    return l;
}

ParticleSystem* system(Engine& e, SceneObject* parent, const char* name, int slots, const char* texture,
                       ShaderKind shader, float stretch) {
    SceneObject* o = e.createObject(name, parent);
    auto m = std::make_shared<Material>(name, shader);
    m->renderQueue = 3100;  // over skid marks and glass the same distance away
    m->setTexture("_MainTex", texture);
    o->addComponent<Renderer>()->setSharedMaterial(m);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->setCapacity(slots);
    ps->stretch = stretch;
    return ps;
}

}  // namespace

Table parse(const JsonValue& root) {
    Table t;
    JsonValue pools = root.object("pools");
    t.puffPool = pools.field<int>("puffs", 1, ParticleSystem::kMaxCapacity);
    t.sparkPool = pools.field<int>("sparks", 1, ParticleSystem::kMaxCapacity);
    VehicleEffectsConfig& c = t.car;

    JsonValue smoke = root.object("smoke");
    c.smoke = look(smoke);
    c.smokeSlip = smoke.field<float>("slip", 0.0f, 1.0f);
    c.smokeRate = smoke.field<float>("rate", 0.0f, 500.0f);
    c.smokeRise = smoke.optionalField<float>("rise", 0.0f, -20.0f, 20.0f);

    JsonValue dust = root.object("dust");
    c.dust = look(dust);
    c.dustRate = dust.field<float>("rate", 0.0f, 500.0f);
    c.dustPerMetre = dust.field<float>("perMetre", 0.0f, 50.0f);
    c.dustRise = dust.optionalField<float>("rise", 0.0f, -20.0f, 20.0f);
    // The default config may hold tags of its own; clearing makes the file's list replace them,
    // and an empty list leaves none.
    c.dustTags.clear();
    for (const JsonValue& tag : dust.array("groundTags")) c.dustTags.push_back(tag.as<std::string>());

    JsonValue sparks = root.object("sparks");
    c.sparks = look(sparks);
    c.sparkImpact = sparks.field<float>("minImpact", 0.0f, 100.0f);
    c.sparksPerMs = sparks.field<float>("perMs", 0.0f, 100.0f);
    c.maxSparks = sparks.field<int>("max", 0, 500);
    c.sparkSpeed = sparks.field<float>("speed", 0.0f, 100.0f);

    JsonValue exhaust = root.object("exhaust");
    c.exhaust = look(exhaust);
    c.exhaustPuffs = exhaust.field<int>("puffs", 0, 100);
    c.exhaustSpeed = exhaust.field<float>("speed", 0.0f, 50.0f);
    std::vector<JsonValue> off = exhaust.array("offset");
    // Checked before the elements are read, since off[2] would be out of bounds on a shorter list.
    if (off.size() != 3) exhaust.at("offset").fail("expected [x, y, z]");
    c.exhaustOffset = {off[0].as<float>(), off[1].as<float>(), off[2].as<float>()};
    return t;
}

void load() {
    JsonFile f = loadDataFile("effects.json");
    // parse() finishes before the assignment, so a table that throws leaves the one loaded earlier
    // in use.
    loaded() = parse(f.root());
}

SceneObject* ensureParticles(Engine& e) {
    // An existing root is returned as it is, with the pool sizes it was made with.
    if (SceneObject* o = e.find("Particles", true)) return o;
    const Table table = loaded().value_or(Table{});
    SceneObject* root = e.createObject("Particles");
    system(e, root, "Puffs", table.puffPool, "puff", ShaderKind::Unlit, 0);
    // Sparks glow and streak along their flight.
    system(e, root, "Sparks", table.sparkPool, "spark", ShaderKind::Emissive, 0.04f);
    return root;
}

VehicleEffects* add(SceneObject& car) {
    SceneObject* particles = ensureParticles(car.engine());
    auto* fx = car.getComponent<VehicleEffects>();
    if (!fx) {
        fx = car.addComponent<VehicleEffects>();
        // Only a new component takes the config; one already there keeps its own and just has its
        // two systems set again below.
        fx->config = loaded().value_or(Table{}).car;
    }
    // Looks among the root's direct children for the names ensureParticles() gave them, so the
    // names in both places must change together; null if none matches.
    auto pick = [particles](const char* name) -> ParticleSystem* {
        for (const auto& ch : particles->children())
            if (ch->name() == name) return ch->getComponent<ParticleSystem>();
        return nullptr;
    };
    fx->puffs = pick("Puffs");
    fx->sparks = pick("Sparks");
    return fx;
}

}  // namespace CarEffects
}  // namespace skid
