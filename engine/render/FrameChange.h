#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Tells whether a frame would show the same picture as the one drawn last: the same draw lists,
// textures and meshes, the same viewport. Drawing an unchanged frame again costs a software
// driver most of a core for nothing; a frame loop asks Changed and skips the draw (and the swap)
// when it says no, so a still menu idles while anything that moves still draws at its rate.
class FrameChange {
public:
    // True when `frame` differs from the last one remembered, or after Invalidate.
    bool Changed(const FrameDrawData& frame) const;
    // The rectangles of window pixels that differ from the last frame remembered (a few apart
    // rather than one around them all), when only the UI moved, or a few things of the world
    // seen by a camera that stands still, and not too much of it; empty when the whole frame
    // must be drawn; one empty rectangle when nothing that shows changed (NothingShows).
    std::vector<ScissorRect> ChangedAreas(const FrameDrawData& frame) const;
    // True when the world, its clear colour and background would show what the last frame
    // remembered showed (FrameDrawData::worldUnchanged).
    bool WorldUnchanged(const FrameDrawData& frame) const;
    // True for ChangedAreas' answer when what changed is out of view.
    static bool NothingShows(const std::vector<ScissorRect>& areas) {
        return areas.size() == 1 && (areas[0].width <= 0 || areas[0].height <= 0);
    }
    // Keeps the frame just drawn to compare the next ones with.
    void Remember(FrameDrawData&& frame);
    // The next frame draws whatever it shows (the window's contents were lost or resized).
    void Invalidate() { valid_ = false; }

private:
    // The same window, textures, clear colour, background and world scale as the last frame.
    bool SameBehindTheUI(const FrameDrawData& frame) const;
    FrameDrawData last_;
    uint64_t revision_ = 0;
    uint64_t generation_ = 0;
    bool valid_ = false;
};

}  // namespace engine
