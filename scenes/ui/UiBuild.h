#pragma once
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class AnimatorController;
class Button;
class GameObject;
class Image;
}  // namespace engine

// Small helpers for laying out UI in code: positions and sizes are canvas units of the
// 1080 x 1920 layout (origin at the parent's centre, y up).
namespace ui {

// The game's palette.
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kInk{0.16f, 0.18f, 0.28f, 1.0f};
inline const glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline const glm::vec4 kEdge{0.08f, 0.06f, 0.14f, 0.8f};  // the outline of light text
inline const glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline const glm::vec4 kShade{0.04f, 0.05f, 0.12f, 0.72f};

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                        glm::vec2 size);
// A box that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent);
// A box that fills its parent less the screen's safe area (a phone's notch and home bar): the
// place for a scene's top and bottom bands.
engine::GameObject* SafeFill(const std::string& name, engine::GameObject* parent);
// The edge of the screen a band keeps to on a window taller (or wider) than 9:16.
enum class Edge { Top, Bottom };
// Moves `o`, a box placed in the 1080 x 1920 reference (anchored to its parent's middle), onto an
// anchor at its parent's top or bottom edge: on a 9:16 window it stays exactly where it was, on a
// taller one it keeps its distance from that edge. Its parent spans the reference's height (the
// canvas, or a box that fills it). With `pivotOnEdge` its pivot moves onto its own edge on that
// side (the box stays put), so it grows away from the screen's edge when scaled.
engine::GameObject* PinTo(engine::GameObject* o, Edge edge, bool pivotOnEdge = false);
// The side of the screen a corner piece keeps to on a window wider than 9:16.
enum class Side { Left, Right };
// Like PinTo, onto the parent's top or bottom corner on `side`, with the box's own pivot at its
// matching corner: it keeps its distance from both edges (on a wide window it moves out to the
// window's corner, on a 9:16 one it stays where it was), and grows from that corner when scaled.
engine::GameObject* PinToCorner(engine::GameObject* o, Edge edge, Side side);
// Draws `o` larger on a window much wider than 9:16 (engine::WideWindowScale), about its pivot.
engine::GameObject* LargerOnWideWindows(engine::GameObject* o);
// A box across the whole width of its parent from `from` (a height in the reference, from the
// middle, y up) to its top or bottom edge, however tall the window, and `beyond` units past it (a
// shade inside the safe area that must also dim the notch's rows): a shade over a scene's band.
engine::GameObject* Band(const std::string& name, engine::GameObject* parent, Edge edge, float from,
                         float beyond = 0.0f);
// A full-screen picture that covers a window of any shape keeping its own shape: cropped at the
// sides of a tall window or above and below a wide one, never stretched.
engine::Image* Backdrop(const std::string& name, engine::GameObject* parent,
                        const std::string& sprite);
engine::Image* AddImage(engine::GameObject* o, const std::string& sprite, bool sliced = false);
engine::GameObject* Picture(const std::string& name, engine::GameObject* parent,
                            const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                            bool sliced = false);
// A text with a soft drop shadow, so it reads on any background, fitted to its box in every
// language (best fit).
engine::Text* AddLabel(engine::GameObject* o, const std::string& text, int fontSize,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                       const glm::vec4& color = kWhite);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    glm::vec2 pos, glm::vec2 size, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    const glm::vec4& color = kWhite);
// A pressable sprite button (shrinks a little while held), with an optional caption below it.
engine::Button* SpriteButton(const std::string& name, engine::GameObject* parent,
                             const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                             const std::string& caption = "");
// A nine-slice button with a centred caption.
engine::Button* TextButton(const std::string& name, engine::GameObject* parent,
                           const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                           const std::string& caption, int fontSize = 44);
// An icon at the left end of a text button (a video camera, a coin); the caption moves into the
// room right of it, so a long caption never runs over the icon.
engine::GameObject* LeadingIcon(engine::Button* button, const std::string& name,
                                const std::string& sprite, float iconSize = 80.0f);
// A full-screen page: a dark shade that swallows taps and a panel with a header title. Returns
// the panel; the page object is its parent, created inactive.
engine::GameObject* Page(const std::string& name, engine::GameObject* parent,
                         const std::string& title, glm::vec2 panelSize,
                         engine::GameObject** pageOut = nullptr);
// About how wide `text` runs at `fontSize` in bold (canvas units), before any best fit.
float TitleWidthEstimate(const std::string& text, int fontSize);
// The orange ribbon with the title across the top edge of a panel; the title's object is
// "Header/Title".
engine::Text* HeaderRibbon(engine::GameObject* panel, glm::vec2 panelSize, const std::string& title,
                           float minWidth = 620.0f, float height = 120.0f, int fontSize = 50);
// A close button at the panel's top-right corner that hides `page`.
engine::Button* CloseButton(engine::GameObject* panel, engine::GameObject* page,
                            glm::vec2 panelSize);
// Stacks `items` (children of `panel`) in a centred column between `top` and `bottom` (distances
// from the panel's top and bottom edges), `spacing` apart, so that a hidden item leaves no gap.
// The panel's other children keep their places; call it after the panel's last child is made.
void StackVisible(engine::GameObject* panel, std::initializer_list<engine::GameObject*> items,
                  float top, float bottom, float spacing);
// A controller with an idle state and a state `name` that the trigger "Play" starts.
std::shared_ptr<engine::AnimatorController> PulseController(const std::string& name, float seconds,
                                                            float peakScale,
                                                            const std::string& path = "");
// The localised text of `key`, or the key itself.
std::string Tr(const std::string& key);

}  // namespace ui
