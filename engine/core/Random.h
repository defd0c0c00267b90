#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one random source, seedable so scripted runs repeat exactly.
class Random {
public:
    static void Seed(uint32_t seed) { engine().seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937& engine() {
        static std::mt19937 e{std::random_device{}()};
        return e;
    }
};

}  // namespace engine
