/*
 * Ties the emitter to a scene node: an init call installs a definition, the scheduled update steps
 * the simulation in the space chosen by the position type, and draw maps each particle to the
 * world and queues a quad. Update and draw must agree on that space, as one places births in it
 * and the other maps out of it. The picture is either given by the caller or looked up from the
 * definition on the first draw, using the directory and key that the init left behind.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/draw/FileData.h"
#include "engine/draw/TextureCache.h"
#include "engine/particles/EmbeddedTexture.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/platform/FileAccess.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 0x302;

// Textures hold premultiplied colour, so a definition's "source alpha" factor is already applied.
BlendFunc blendForPremultipliedColour(const ParticleBlend& blend) {
    // Applying alpha a second time would darken translucent pixels: 0.5 would weigh as 0.25.
    const int source = blend.source == kGlSrcAlpha ? kGlOne : blend.source;
    return BlendFunc::fromGLConstants(source, blend.destination);
}

AffineTransform rotationAndScale(float clockwiseDegrees, float scale) {
    // The scale is folded into the sine and cosine: 90 degrees at scale 2 gives c = 0 and s = -2.
    const float radians = -degreesToRadians(clockwiseDegrees);
    const float c = std::cos(radians) * scale;
    const float s = std::sin(radians) * scale;
    return {c, s, -s, c, 0, 0};
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistPath) {
    auto system = makeRef<ParticleSystem>();
    return system->initWithFile(plistPath) ? system : nullptr;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDictionary(const PropertyList& dictionary,
                                                            const std::string& textureDirectory) {
    auto system = makeRef<ParticleSystem>();
    return system->initWithDictionary(dictionary, textureDirectory) ? system : nullptr;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(ParticleDefinition definition) {
    auto system = makeRef<ParticleSystem>();
    return system->initWithDefinition(std::move(definition)) ? system : nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistPath) {
    const ParticleDefinition* definition = ParticleDefinitionCache::getInstance().definition(plistPath);
    // The cached definition is shared, so this system takes its own copy.
    if (!definition || !initWithDefinition(*definition)) {
        return false;
    }
    // Both fields are set after initWithDefinition because that call clears them. The path as key
    // lets systems from one file share a decoded embedded picture.
    textureDirectory_ = directoryOf(plistPath);
    sourceKey_ = plistPath;
    return true;
}

void ParticleSystem::preload(const std::string& plistPath) {
    // The result is dropped: what counts is the cache entry. A failure goes unreported, and a
    // later create tries again.
    ParticleDefinitionCache::getInstance().definition(plistPath);
}

bool ParticleSystem::initWithDictionary(const PropertyList& dictionary, const std::string& textureDirectory) {
    std::optional<ParticleDefinition> definition = ParticleDefinition::fromDictionary(dictionary);
    if (!definition || !initWithDefinition(std::move(*definition))) {
        return false;
    }
    // The source key stays empty, so an embedded picture is decoded for this system alone.
    textureDirectory_ = textureDirectory;
    return true;
}

bool ParticleSystem::initWithDefinition(ParticleDefinition definition) {
    // A definition without particles is refused before any state changes, so an earlier run goes
    // on untouched.
    if (definition.maxParticles < 1 || !Node::init()) {
        return false;
    }
    // The blend must be read before the definition is moved into the emitter.
    blend_ = blendForPremultipliedColour(definition.blend);
    emitter_.setDefinition(std::move(definition));
    textureDirectory_.clear();
    sourceKey_.clear();
    // Clearing the tried flag makes the next draw look up the new definition's texture. A picture
    // from the caller outlives the init.
    if (!frameGiven_) {
        frame_ = nullptr;
        definitionTextureTried_ = false;
    }
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        return;
    }
    frame_ = SpriteFrame::create(RefPtr<Texture2D>(texture), rect);
    // A rectangle that yields no frame does not count as given, so draw can still use the
    // definition's texture if it has not tried it yet.
    frameGiven_ = static_cast<bool>(frame_);
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = RefPtr<SpriteFrame>(frame);
    frameGiven_ = true;
}

void ParticleSystem::resetSystem() {
    emitter_.reset();
}

void ParticleSystem::stopSystem() {
    emitter_.stop();
}

void ParticleSystem::setPositionType(ParticlePositionType type) {
    if (type != positionType_) {
        positionType_ = type;
        // Positions kept in the old space mean nothing in the new one.
        emitter_.dropParticles();
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A system detached with cleanup (a pooled burst, say) steps again when it is added back.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, emitterPositionInSimulation());
    if (autoRemoveOnFinish_ && emitter_.isFinished() && getParent()) {
        // The parent may hold the last reference; this one keeps the node alive until the removal
        // returns.
        const RefPtr<ParticleSystem> keepAlive(this);
        removeFromParent(true);
    }
}

Vec2 ParticleSystem::emitterPositionInSimulation() const {
    // Each case gives the node's origin in the particles' space. For an unturned, unscaled node at
    // (10, 0) in a parent at (100, 0) under the root, Free gives (110, 0), Relative (10, 0) and
    // Grouped (0, 0).
    switch (positionType_) {
    case ParticlePositionType::Free:
        return nodeToWorldTransform().apply({});
    case ParticlePositionType::Relative:
        return nodeToParentTransform().apply({});
    case ParticlePositionType::Grouped:
        break;
    }
    return {};
}

AffineTransform ParticleSystem::simulationToWorld(const AffineTransform& worldTransform) const {
    // The counterpart of emitterPositionInSimulation: whichever space was used, a newborn without
    // spread lands on the node's world origin, (110, 0) in the example there. A change to one
    // switch needs the same change in the other.
    switch (positionType_) {
    case ParticlePositionType::Free:
        break;
    case ParticlePositionType::Relative:
        return getParent() ? getParent()->nodeToWorldTransform() : AffineTransform::identity();
    case ParticlePositionType::Grouped:
        return worldTransform;
    }
    return AffineTransform::identity();
}

void ParticleSystem::draw(DrawQueue& queue, const AffineTransform& worldTransform) {
    if (!frameGiven_ && !definitionTextureTried_) {
        loadDefinitionTexture();
    }
    const Size original = frame_ ? frame_->getOriginalSize() : Size();
    // A particle's size is the longer side of the untrimmed picture: a 64 by 32 frame at size 16
    // is scaled by 0.25 and drawn 16 by 8. A zero side is turned away below, before it can divide.
    const float side = std::max(original.width, original.height);
    if (!frame_ || side <= 0 || emitter_.particleCount() == 0) {
        return;
    }
    const AffineTransform toWorld = simulationToWorld(worldTransform);
    AffineTransform nodeLinear = worldTransform;
    // Only turning and scaling are kept. The centre already comes out of toWorld in world space,
    // so the node's translation would shift it twice.
    nodeLinear.tx = 0;
    nodeLinear.ty = 0;
    // Uses the untrimmed size, so a trimmed frame still turns about the middle of the full
    // picture.
    const AffineTransform centreOnOrigin =
        AffineTransform::translation(-original.width / 2, -original.height / 2);
    const Rect box = frame_->trimmedRect();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (const Particle& p : emitter_.particles()) {
        if (p.size <= 0 || p.color.a <= 0) {
            continue;
        }
        const Vec2 centre = toWorld.apply(p.position());
        // Applied from right to left: centre the picture, turn and scale it, add the node's own
        // turn and scale, then move it into place. Another order would swing particles around the
        // wrong point.
        const AffineTransform transform = AffineTransform::translation(centre.x, centre.y) * nodeLinear *
                                          rotationAndScale(p.rotation, p.size / side) * centreOnOrigin;
        // Tint runs from 0 to 255 and particle colour from 0 to 1: red 0.8 under a tint of 128
        // gives about 0.4.
        const Color4F colour{p.color.r * tint.r / 255.0f, p.color.g * tint.g / 255.0f,
                             p.color.b * tint.b / 255.0f, p.color.a * opacity};
        queue.addQuad(frame_->quadFor(box, box, colour.toBytes(), transform), frame_->getTexture(), blend_);
    }
}

void ParticleSystem::loadDefinitionTexture() {
    // Set before the search, so a failed one counts too; otherwise draw would look for a missing
    // picture on every frame.
    definitionTextureTried_ = true;
    if (RefPtr<Texture2D> texture = definitionTexture(emitter_.definition(), textureDirectory_, sourceKey_)) {
        frame_ = SpriteFrame::createWithTexture(std::move(texture));
    }
}

RefPtr<Texture2D> ParticleSystem::definitionTexture(const ParticleDefinition& definition,
                                                    const std::string& textureDirectory,
                                                    const std::string& sourceKey) {
    TextureCache& cache = TextureCache::getInstance();
    if (!definition.textureFileName.empty()) {
        // Next to the definition first, then as an asset path of its own.
        for (const std::string& path :
             {textureDirectory + definition.textureFileName, definition.textureFileName}) {
            if (RefPtr<Texture2D> texture = cache.addImage(path)) {
                return texture;
            }
        }
    }
    // Embedded data is the fallback when no file is named or neither path loads.
    if (definition.textureImageData.empty()) {
        return nullptr;
    }
    // The suffix keeps the embedded picture apart from anything cached under the plain path. An
    // empty key means there is no source file, and the cache is bypassed.
    const std::string key = sourceKey.empty() ? std::string() : sourceKey + "#textureImageData";
    RefPtr<Texture2D> texture = key.empty() ? nullptr : cache.getTextureForKey(key);
    if (!texture) {
        texture = Texture2D::createWithImage(decodeEmbeddedImage(definition.textureImageData));
        // A failed decode is not stored.
        if (texture && !key.empty()) {
            cache.addTexture(key, texture);
        }
    }
    return texture;
}

} // namespace engine
