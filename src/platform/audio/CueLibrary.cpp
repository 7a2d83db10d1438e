/*
 * Keeps cue generators apart from the samples they make, so find() returns null for an added name
 * until makeAll() has run.
 */
#include "platform/audio/CueLibrary.h"

#include "platform/core/Engine.h"

namespace skid {

CueLibrary& cueLibrary(Engine& e) {
    return e.subsystem<CueLibrary>();
}

void CueLibrary::add(std::string name, Generator g) {
    // Drops samples an earlier generator of this name made, so the next makeAll() runs the new
    // one.
    cues_.erase(name);
    generators_[std::move(name)] = std::move(g);
}

void CueLibrary::makeAll() {
    for (const auto& [name, make] : generators_)
        if (!cues_.count(name)) cues_[name].samples = make();
}

const CueLibrary::Cue* CueLibrary::find(const std::string& name) const {
    auto it = cues_.find(name);
    return it == cues_.end() ? nullptr : &it->second;
}

std::vector<std::string> CueLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, g] : generators_) out.push_back(n);
    return out;
}

}  // namespace skid
