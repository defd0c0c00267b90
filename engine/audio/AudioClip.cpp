#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fstream>
#include <iterator>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::LogError("AudioClip: cannot read " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->bytes_ = std::move(bytes);
    clip->name_ = std::move(name);
    return clip;
}

Mix_Chunk* AudioClip::Chunk() {
    AudioBackend& backend = AudioBackend::Get();
    if (!backend.IsOpen()) return nullptr;
    if (chunk_ && deviceEpoch_ == backend.DeviceEpoch()) return chunk_;
    if (chunk_) {  // decoded for a device that has since closed: its format may differ
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
        failed_ = false;
    }
    if (failed_ || bytes_.empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // Closed here rather than by the mixer: SDL_mixer 2.6 leaks the stream when the bytes are
    // too short to be a sound.
    chunk_ = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    deviceEpoch_ = backend.DeviceEpoch();
    if (!chunk_) {
        failed_ = true;
        engine::LogError("AudioClip: " + name_ + " is no playable sound: " + Mix_GetError());
    }
    return chunk_;
}

}  // namespace engine
