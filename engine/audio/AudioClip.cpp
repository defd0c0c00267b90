#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fstream>
#include <iterator>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}
}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        engine::LogError("AudioClip: cannot read " + path);
        return nullptr;
    }
    auto clip = FromBytes(std::move(bytes), path);
    clip->path_ = path;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->bytes_ = std::move(bytes);
    clip->name_ = std::move(name);
    return clip;
}

bool AudioClip::HaveBytes() {
    if (bytes_.empty() && !path_.empty() && !readFile(path_, bytes_))
        engine::LogError("AudioClip: cannot read " + path_ + " again");
    return !bytes_.empty();
}

void AudioClip::ForgetOldDevice() {
    if (deviceEpoch_ == AudioDevice::Epoch()) return;
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    chunk_ = nullptr;
    music_ = nullptr;
    failed_ = false;
    deviceEpoch_ = AudioDevice::Epoch();
}

Mix_Chunk* AudioClip::Chunk() {
    if (!AudioDevice::IsOpen()) return nullptr;
    ForgetOldDevice();
    if (chunk_) return chunk_;
    if (failed_ || !HaveBytes()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // Closed here rather than by the mixer: SDL_mixer 2.6 leaks the stream when the bytes are
    // too short to be a sound.
    chunk_ = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk_) {
        failed_ = true;
        engine::LogError("AudioClip: " + name_ + " is no playable sound: " + Mix_GetError());
    } else if (!path_.empty() && !music_) {
        // The chunk is all the mixer reads; the file has the bytes should they be needed again.
        std::vector<uint8_t>().swap(bytes_);
    }
    return chunk_;
}

Mix_Music* AudioClip::Music() {
    if (!AudioDevice::IsOpen()) return nullptr;
    ForgetOldDevice();
    if (music_) return music_;
    if (failed_) return nullptr;
    // A clip read from a file streams from the file, and lets go of the bytes read for it;
    // one made from bytes streams from them, which stay as long as the music does.
    if (!path_.empty()) {
        if (SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb")) {
            music_ = Mix_LoadMUS_RW(file, 1);
            if (music_) {
                std::vector<uint8_t>().swap(bytes_);
                return music_;
            }
        }
    }
    if (!HaveBytes()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    music_ = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music_) {
        failed_ = true;
        engine::LogError("AudioClip: " + name_ + " is no playable music: " + Mix_GetError());
    }
    return music_;
}

size_t AudioClip::HeldBytes() const { return bytes_.size() + (chunk_ ? chunk_->alen : 0); }

}  // namespace engine
