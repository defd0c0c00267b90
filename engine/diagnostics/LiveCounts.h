#pragma once
#include <string>

namespace engine {

// What the game holds alive right now: a leak shows as one of these climbing over long play.
// Counted from the scene tree, the renderer, the text atlas and the resource cache, which is why
// this sits above them all.
struct LiveCounts {
    long long objects = 0;
    long long components = 0;
    long long timers = 0;    // timed calls pending in the active scene
    long long routines = 0;  // routines running in the active scene
    long long textures = 0;  // in the installed renderer
    long long meshes = 0;
    long long sprites = 0;            // pictures the resource cache holds (one texture each)
    long long glyphPages = 0;         // the text atlas's pages (textures too)
    long long fontSizes = 0;          // font faces open at a pixel size
    long long drawCalls = 0;          // submitted by the last frame drawn
    long long worldScalePercent = 0;  // of the window's width the last world was drawn at
    long long residentKilobytes = 0;  // the process's resident memory, 0 where unknown
    long long heapKilobytes = 0;      // allocated and not freed, 0 where unknown
};

LiveCounts CountLive();

// The process's resident memory in kilobytes (VmRSS), 0 where it cannot be read.
long long ResidentKilobytes();
// Heap memory in use (allocated, not freed), in kilobytes; 0 where the allocator cannot tell.
// Unlike the resident size it falls when memory is freed, so it shows a leak without the
// allocator's own high-water mark.
long long HeapKilobytes();

}  // namespace engine
