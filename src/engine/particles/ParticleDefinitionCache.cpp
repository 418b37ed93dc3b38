/*
 * Hands out particle definitions by path, reading and parsing a file on its first successful
 * request and answering later ones from memory. The single instance is made on first use, and
 * again if asked for after destroyInstance.
 */
#include "engine/particles/ParticleDefinitionCache.h"

#include "engine/draw/PropertyList.h"
#include "engine/platform/FileAccess.h"

namespace engine {

namespace {

std::unique_ptr<ParticleDefinitionCache>& instanceSlot() {
    static std::unique_ptr<ParticleDefinitionCache> instance;
    return instance;
}

} // namespace

ParticleDefinitionCache& ParticleDefinitionCache::getInstance() {
    std::unique_ptr<ParticleDefinitionCache>& instance = instanceSlot();
    if (!instance) {
        instance.reset(new ParticleDefinitionCache());
    }
    return *instance;
}

// Frees the stored definitions too, so pointers from definition() must not be used afterwards.
void ParticleDefinitionCache::destroyInstance() {
    instanceSlot().reset();
}

const ParticleDefinition* ParticleDefinitionCache::definition(const std::string& plistPath) {
    if (const auto it = definitions_.find(plistPath); it != definitions_.end()) {
        return &it->second;
    }
    const std::optional<PropertyList> document =
        PropertyList::parse(FileAccess::getInstance().readText(plistPath));
    std::optional<ParticleDefinition> parsed =
        document ? ParticleDefinition::fromDictionary(*document) : std::nullopt;
    // Failures are not stored: null is returned, and the next request for this path reads the file
    // again.
    if (!parsed) {
        return nullptr;
    }
    return &definitions_.emplace(plistPath, std::move(*parsed)).first->second;
}

} // namespace engine
