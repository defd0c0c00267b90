#pragma once

// Two scenes that show the engine on its own: "UIDemo" (buttons, texts in several scripts, a
// scroll view and a draggable tile) and "WorldDemo" (a small 3D road scene under a UI button).
void RegisterDemoScenes();
