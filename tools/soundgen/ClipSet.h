#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct ClipDef {
    std::string path;  // resource path, e.g. "Sound/buttonClick" or "Music/music1"
    bool loop;         // music loops; effects play once
    std::function<Buffer()> make;
};

std::vector<ClipDef> EffectClips();
std::vector<ClipDef> MusicClips();

}  // namespace soundgen
