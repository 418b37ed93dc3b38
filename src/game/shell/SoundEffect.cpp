/*
 * An empty path or switched-off sound returns before the audio engine is asked for anything.
 */
#include "shell/SoundEffect.h"

#include "engine/platform/Audio.h"
#include "shell/UserData.h"

namespace velmora {

void playSoundEffect(std::string_view path) {
    if (path.empty() || !UserData::getInstance()->isSoundOn()) {
        return;
    }
    engine::Audio::getInstance().playEffect(path, 1.0f);
}

} // namespace velmora
