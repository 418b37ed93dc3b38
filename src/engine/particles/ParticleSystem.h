#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/PropertyList.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>

namespace engine {

// Where live particles are kept, which decides whether they follow the node after they are born.
enum class ParticlePositionType {
    Free,     // world space: born at the emitter, then left behind when the node or its ancestors move
    Relative, // the parent's space: they follow the parent, not the node's own moves
    Grouped,  // the node's space: they move with the node
};

// A particle emitter node from a particle property list. It emits from its position while it runs;
// each step ages its particles and each frame draws them as one batch of quads with the node's
// colour and opacity. Default position type: Free, so that trails stay behind a moving emitter.
// Shrinking or turning the node (or an ancestor) shrinks or turns the particles' pictures.
class ParticleSystem : public Node {
public:
    // From a property-list file (an asset path); null when it cannot be read or has no particles.
    static RefPtr<ParticleSystem> create(const std::string& plistPath);
    // From a parsed dictionary; `textureDirectory` is where the dictionary's texture file lies.
    static RefPtr<ParticleSystem> createWithDictionary(const PropertyList& dictionary,
                                                       const std::string& textureDirectory = {});
    static RefPtr<ParticleSystem> createWithDefinition(ParticleDefinition definition);
    // Reads the file's definition now, so that systems made from it later (during play) read no
    // file. Its own picture is left alone: systems that draw with an atlas frame never need it, and
    // the others load it when they first draw.
    static void preload(const std::string& plistPath);

    // Each init (again) starts a fresh run of the new definition: live particles are dropped and
    // emission starts. A picture given with setTextureWithRect / setSpriteFrame is kept; otherwise
    // the definition's own texture is used.
    bool initWithFile(const std::string& plistPath);
    bool initWithDictionary(const PropertyList& dictionary, const std::string& textureDirectory = {});
    bool initWithDefinition(ParticleDefinition definition);

    // `rect` in texture pixels, top-left origin. Replaces the definition's texture from now on.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    // An atlas frame (trimmed and rotated frames included). Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // The picture drawn for each particle, or null while none could be found.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

    // Start again from the beginning of the duration (live particles are dropped).
    void resetSystem();
    // Stop emitting; live particles finish their lives.
    void stopSystem();
    // Still emitting (false once a finite duration is over or after stopSystem).
    bool isActive() const { return emitter_.isActive(); }
    // Not emitting and no particle left.
    bool isFinished() const { return emitter_.isFinished(); }
    std::size_t getParticleCount() const { return emitter_.particleCount(); }

    // When on, the node removes itself from its parent (with cleanup) once it is finished.
    void setAutoRemoveOnFinish(bool enabled) { autoRemoveOnFinish_ = enabled; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setPositionType(ParticlePositionType type);
    ParticlePositionType getPositionType() const { return positionType_; }
    void setRandomSeed(std::uint64_t seed) { emitter_.setSeed(seed); }

    const ParticleDefinition& getDefinition() const { return emitter_.definition(); }
    const ParticleEmitter& getEmitter() const { return emitter_; }
    BlendFunc getBlendFunc() const { return blend_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawQueue& queue, const AffineTransform& worldTransform) override;

private:
    static RefPtr<Texture2D> definitionTexture(const ParticleDefinition& definition,
                                               const std::string& textureDirectory,
                                               const std::string& sourceKey);
    // Transform from the space particles live in to the world.
    AffineTransform simulationToWorld(const AffineTransform& worldTransform) const;
    Vec2 emitterPositionInSimulation() const;
    void loadDefinitionTexture();

    ParticleEmitter emitter_;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    RefPtr<SpriteFrame> frame_;
    bool frameGiven_ = false;
    bool definitionTextureTried_ = false;
    std::string textureDirectory_;
    std::string sourceKey_;
    BlendFunc blend_;
    bool autoRemoveOnFinish_ = false;
};

} // namespace engine
