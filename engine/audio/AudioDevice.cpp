/*
 * Keeps the open flag and a counter that only openings advance, so closing leaves the epoch
 * unchanged.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {
bool g_open = false;
uint64_t g_epoch = 0;
}  // namespace

bool AudioDevice::IsOpen() { return g_open; }
uint64_t AudioDevice::Epoch() { return g_epoch; }

void AudioDevice::Opened() {
    g_open = true;
    ++g_epoch;
}

void AudioDevice::Closed() { g_open = false; }

}  // namespace engine
