// A particle effect on stage: a node that runs a ParticleSimulation every frame and draws one
// textured square per particle. Particles spawned while the node moves stay where they were
// spawned (free positioning) unless the position type says otherwise.
#pragma once

#include "engine/particle/ParticleEmitterConfig.h"
#include "engine/particle/ParticleSimulation.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    // An emitter file read through FileUtils; its picture is loaded beside it, else decoded from
    // the file's embedded image. Null (one log line) when the file is missing or not an emitter.
    static ParticleSystem* create(const std::string& plistFile);
    // A null texture draws plain coloured squares.
    static ParticleSystem* createWithConfig(const ParticleEmitterConfig& config,
                                            Texture2D* texture = nullptr);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleEmitterConfig& config, Texture2D* texture);
    ~ParticleSystem() override;

    // Once emission has ended and the last particle has died, the node removes itself from its
    // parent (with clean-up).
    void setAutoRemoveOnFinish(bool autoRemove) { mAutoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return mAutoRemoveOnFinish; }

    // Seconds of emission counted from the last reset; -1 for ever.
    void setDuration(float seconds) { mSimulation.setDuration(seconds); }
    float getDuration() const { return mSimulation.config().duration; }
    void stopSystem() { mSimulation.stopSystem(); }
    void resetSystem() { mSimulation.resetSystem(); }
    bool isActive() const { return mSimulation.isActive(); }
    size_t getParticleCount() const { return mSimulation.particleCount(); }

    // Free (the default): particles live in world space. Relative: in the parent's space, so
    // they follow the parent but not this node. Grouped: they move with this node.
    void setPositionType(ParticlePositionType type) { mSimulation.setPositionType(type); }
    ParticlePositionType getPositionType() const { return mSimulation.positionType(); }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture; }
    void setBlendMode(BlendMode mode) { mBlend = mode; }
    BlendMode getBlendMode() const { return mBlend; }
    const ParticleSimulation& getSimulation() const { return mSimulation; }
    // The emitter file this system came from; empty for one made from a config.
    const std::string& getFile() const { return mFile; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& context, const AffineTransform& world) override;

protected:
    ParticleSystem() = default;

private:
    Vec2 currentSource() const;

    ParticleSimulation mSimulation;
    Texture2D* mTexture = nullptr;
    BlendMode mBlend = BlendMode::Alpha;
    bool mAutoRemoveOnFinish = false;
    std::string mFile;
};

} // namespace eng
