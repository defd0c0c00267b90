#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// A mono 16-bit PCM WAV of a sine tone, for the audio tests. The bytes are written into a vector
// of the final size, which also keeps GCC's optimiser from warning about the growth of a pushed
// vector (-Wstringop-overflow).
inline std::vector<uint8_t> ToneWav(float seconds, float hz = 440.0f, int rate = 22050,
                                    int amplitude = 12000) {
    const auto samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<uint8_t> wav(44 + static_cast<size_t>(samples) * 2);
    size_t at = 0;
    auto bytes = [&](uint32_t v, int count) {
        for (int i = 0; i < count; ++i) wav[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) wav[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    bytes(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    bytes(16, 4);
    bytes(1, 2);  // PCM
    bytes(1, 2);  // mono
    bytes(static_cast<uint32_t>(rate), 4);
    bytes(static_cast<uint32_t>(rate) * 2, 4);
    bytes(2, 2);
    bytes(16, 2);
    tag("data");
    bytes(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        bytes(static_cast<uint16_t>(
                  static_cast<int16_t>(amplitude * std::sin(6.2831853f * hz * i / rate))),
              2);
    return wav;
}
