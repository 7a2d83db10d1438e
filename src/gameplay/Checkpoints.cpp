/*
 * Shows the active level's checkpoint set when the scene starts and works out the next gate from
 * which of the set's children are shown. No progress is stored here: nextGate reads the scene
 * afresh on each call, so hiding a passed gate and showing the following one is what moves the
 * answer on. It needs GameManager for the course and index.
 */
#include "gameplay/Checkpoints.h"

#include "gameplay/GameManager.h"
#include "selection/LevelSelectionHandler.h"

namespace skid {

SKID_REGISTER_COMPONENT(Checkpoints)

Handle<Checkpoints> Checkpoints::instance;

void Checkpoints::describe(TypeBuilder<Checkpoints>& t) {
    t.op("playsounds", &Checkpoints::playsounds);
    t.field("checkpoint", &Checkpoints::checkpoint)
        .field("checkpoint_snd", &Checkpoints::checkpoint_snd)
        .field("total_checkpoints", &Checkpoints::total_checkpoints)
        .field("completed_checkpoints", &Checkpoints::completed_checkpoints)
        .field("parkourcheckpoint", &Checkpoints::parkourcheckpoint)
        .field("nextGate", [](const Checkpoints& c) {
            SceneObject* g = c.nextGate();
            return FieldValue::ofText(g ? g->path() : "none");
        });
    t.instance(&Checkpoints::instance);
}

void Checkpoints::start() {
    instance = this;
    GameManager* gm = GameManager::_instance.get();
    if (LevelSelectionHandler::leveltype == LevelType::Levels || (gm && gm->isTesting)) {
        int i = gm ? gm->levelNum : 0;
        // The sign is tested before the cast, since a negative index would turn into a huge
        // size_t.
        if (i >= 0 && size_t(i) < checkpoint.size()) setActive(checkpoint[size_t(i)], true);
    }
}

void Checkpoints::onDestroy() {
    // A newer instance that has already registered itself stays registered.
    if (instance.get() == this) instance.reset();
}

SceneObject* Checkpoints::nextGate() const {
    GameManager* gm = GameManager::_instance.get();
    if (!gm) return nullptr;
    const auto& sets = gm->parkourplay ? parkourcheckpoint : checkpoint;
    int i = gm->parkourplay ? gm->p_levelNum : gm->levelNum;
    SceneObject* set = i >= 0 && size_t(i) < sets.size() ? sets[size_t(i)].get() : nullptr;
    // A set under a hidden parent counts as hidden too.
    if (!set || !set->activeInHierarchy()) return nullptr;
    for (const auto& gate : set->children())
        if (gate->activeSelf()) return gate.get();
    return nullptr;
}

}  // namespace skid
