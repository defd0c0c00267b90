#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound (WAV or OGG) kept as its file bytes and decoded for the mixer when first played, so
// clips may be loaded before the device opens, or with no device at all.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null, with a log line, when the file cannot be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name);

    const std::string& Name() const { return name_; }
    // The decoded chunk; null while the device is closed or when the bytes are no sound.
    Mix_Chunk* Chunk();

private:
    AudioClip() = default;
    std::string name_;
    std::vector<uint8_t> bytes_;
    Mix_Chunk* chunk_ = nullptr;
    bool failed_ = false;
    uint64_t deviceEpoch_ = 0;  // the device opening the chunk was decoded for
};

}  // namespace engine
