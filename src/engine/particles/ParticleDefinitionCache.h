#pragma once

#include "engine/particles/ParticleDefinition.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Particle definitions by asset path, each read and parsed once: systems made during play from a
// file cost no file access or parsing.
class ParticleDefinitionCache {
public:
    static ParticleDefinitionCache& getInstance();
    static void destroyInstance();

    // Null when the file cannot be read or holds no definition (a failure is not cached: a later
    // call tries again).
    const ParticleDefinition* definition(const std::string& plistPath);
    void clear() { definitions_.clear(); }

private:
    ParticleDefinitionCache() = default;
    std::map<std::string, ParticleDefinition> definitions_;
};

} // namespace engine
