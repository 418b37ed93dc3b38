/*
 * Plays sound effects by handing file bytes to the browser's Web Audio. The C++ side remembers
 * which paths were passed on or found missing, while the context, decoded buffers and running
 * sources live in one object on the page's Module. Playing loads a path first if need be, then
 * asks the page, which starts the sound, queues it until decoded, or drops it. end() discards both
 * sides, and the next load builds the page object again.
 */
#include "engine/web/WebAudioBackend.h"

#include "engine/platform/FileAccess.h"

#include <emscripten.h>

namespace engine {

namespace {

// The page's side: one AudioContext, made on the first touch and resumed only while the game is
// in the foreground, and the decoded sounds by path.
// clang-format off
EM_JS(void, velmora_audio_start, (), {
    if (Module.velmoraAudio) {
        return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = {context: null, sounds: new Map(), playing: new Set(), paused: false, played: 0};
    Module.velmoraAudio = audio;
    audio.play = (name, volume) => {
        const found = audio.sounds.get(name);
        if (!found || !audio.context || !audio.unlocked || audio.paused) {
            // A sound asked for during a pause is dropped too, so resuming does not release a
            // burst of old effects.
            return;
        }
        if (!found.buffer) {
            found.waiting.push(volume);
            return;
        }
        const source = audio.context.createBufferSource();
        const gain = audio.context.createGain();
        source.buffer = found.buffer;
        gain.gain.value = volume;
        source.connect(gain).connect(audio.context.destination);
        audio.playing.add(source);
        source.onended = () => audio.playing.delete(source);
        source.start();
        audio.played++;
    };
    if (!Context) {
        // The object stays in place with a null context, so play, load and pause all return early.
        return;
    }
    audio.context = new Context();
    const unlock = () => {
        audio.unlocked = true;
        if (!audio.paused && audio.context) {
            audio.context.resume();
        }
        for (const name of ["pointerdown", "touchend", "keydown"]) {
            window.removeEventListener(name, unlock, true);
        }
    };
    for (const name of ["pointerdown", "touchend", "keydown"]) {
        window.addEventListener(name, unlock, true);
    }
});
// clang-format on

// clang-format off
EM_JS(void, velmora_audio_load, (const char* pathPtr, const char* bytes, int length), {
    const audio = Module.velmoraAudio;
    const path = UTF8ToString(pathPtr);
    if (!audio || !audio.context || audio.sounds.has(path)) {
        return;
    }
    const data = HEAPU8.slice(bytes, bytes + length).buffer;
    const sound = {buffer: null, waiting: []};
    audio.sounds.set(path, sound);
    audio.context.decodeAudioData(data).then(
        buffer =>
                 {
                     sound.buffer = buffer;
                     for (const volume of sound.waiting) {
                         // Going through play again rechecks the lock and the pause, so a sound
                         // that becomes ready during a pause stays silent.
                         Module.velmoraAudio.play(path, volume);
                     }
                     sound.waiting = [];
                 },
        () => { sound.waiting = []; });
});
// clang-format on

// clang-format off
EM_JS(void, velmora_audio_play, (const char* pathPtr, float volume), {
    const audio = Module.velmoraAudio;
    if (audio && audio.play) {
        audio.play(UTF8ToString(pathPtr), volume);
    }
});
// clang-format on

// clang-format off
EM_JS(void, velmora_audio_pause, (int paused), {
    const audio = Module.velmoraAudio;
    if (!audio || !audio.context) {
        return;
    }
    audio.paused = !!paused;
    if (paused) {
        // Suspending stops the context's clock, so running sources go on from the same point after
        // resume.
        audio.context.suspend();
    } else if (audio.unlocked) {
        // Before the first gesture nothing is resumed here; unlock does it later, provided the
        // game is not paused then.
        audio.context.resume();
    }
});
// clang-format on

// clang-format off
EM_JS(void, velmora_audio_stop, (), {
    const audio = Module.velmoraAudio;
    if (!audio) {
        return;
    }
    for (const source of audio.playing) {
        source.stop();
    }
    audio.playing.clear();
});
// clang-format on

// clang-format off
// After velmora_audio_stop.
EM_JS(void, velmora_audio_close, (), {
    const audio = Module.velmoraAudio;
    if (audio && audio.context) {
        audio.context.close();
    }
    delete Module.velmoraAudio;
});
// clang-format on

} // namespace

WebAudioBackend::WebAudioBackend() {
    velmora_audio_start();
}

WebAudioBackend::~WebAudioBackend() {
    // After an explicit end() this finds no page object and changes nothing.
    end();
}

bool WebAudioBackend::ensureLoaded(const std::string& path) {
    if (loaded_.contains(path)) {
        return true;
    }
    if (missing_.contains(path)) {
        return false;
    }
    const std::string bytes = FileAccess::getInstance().readText(path);
    if (bytes.empty()) {
        // An empty file counts as missing, and is not read again until end() clears the sets.
        missing_.insert(path);
        return false;
    }
    // Needed after end(), which deletes the page's audio object; otherwise this returns at once.
    velmora_audio_start();
    // The page copies the bytes before returning, so `bytes` may be freed while decoding still
    // runs.
    velmora_audio_load(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    // Loaded here means handed over; decoding may still be running or may fail later.
    loaded_.insert(path);
    return true;
}

void WebAudioBackend::preload(const std::string& path) {
    ensureLoaded(path);
}

void WebAudioBackend::playEffect(const std::string& path, float volume) {
    if (ensureLoaded(path)) {
        velmora_audio_play(path.c_str(), volume);
    }
}

void WebAudioBackend::pauseAll() {
    velmora_audio_pause(1);
}

void WebAudioBackend::resumeAll() {
    velmora_audio_pause(0);
}

void WebAudioBackend::stopAll() {
    velmora_audio_stop();
}

void WebAudioBackend::end() {
    // Sources are stopped first, since closing deletes the set that tracks them.
    velmora_audio_stop();
    velmora_audio_close();
    loaded_.clear();
    missing_.clear();
}

} // namespace engine
