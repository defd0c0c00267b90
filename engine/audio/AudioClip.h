#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound (WAV or OGG) kept as its file bytes and decoded for the mixer when first played, so
// clips may be loaded before the device opens, or with no device at all. An effect is decoded
// whole into a chunk, and a clip read from a file then lets go of its bytes (read again should a
// new device need them). Music is never decoded whole: it streams from its file (the bytes read
// for it are let go), or from the bytes a clip was made from, which it keeps.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null, with a log line, when the file cannot be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name);

    // The decoded chunk; null while the device is closed or when the bytes are no sound.
    Mix_Chunk* Chunk();
    // The clip as a stream for the mixer's one music channel; null as for Chunk.
    Mix_Music* Music();
    // Bytes this clip holds in memory: its file bytes and its decoded chunk.
    size_t HeldBytes() const;

private:
    AudioClip() = default;
    // The file bytes, read again from the file when they were let go; false when there are none.
    bool HaveBytes();
    // Frees what was decoded for an earlier device (its format may differ).
    void ForgetOldDevice();

    std::string name_;
    std::string path_;  // the file the bytes came from; empty for a clip made from bytes
    std::vector<uint8_t> bytes_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool failed_ = false;
    uint64_t deviceEpoch_ = 0;  // the device opening the chunk or stream was made for
};

}  // namespace engine
