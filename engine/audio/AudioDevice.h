#pragma once
#include <cstdint>

namespace engine {

// Whether the mixer's device is open, and which opening it is: all a clip needs to know to decode
// for the device. The backend opens and closes the device and reports it here.
class AudioDevice {
public:
    static bool IsOpen();
    // Bumped by every opening, so a clip knows its decoded chunk belongs to an older device.
    static uint64_t Epoch();

    static void Opened();
    static void Closed();
};

}  // namespace engine
