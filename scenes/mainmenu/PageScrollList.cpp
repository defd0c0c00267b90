/*
 * Builds a vertical scroll list from a clipped view and a content object inside it. The content's
 * grid places whatever children the caller adds, its fitter sets the height from that grid, and
 * the scroll rect moves the content within the view. Callers parent their entries to the returned
 * content, not to the view.
 */
#include "scenes/mainmenu/PageScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/ui/UiBuild.h"

engine::GameObject* PageScrollList(const std::string& name, engine::GameObject* parent,
                                   glm::vec2 pos, glm::vec2 size, glm::vec2 cell, int columns,
                                   float spacing, engine::GameObject** viewOut) {
    auto* view = ui::Box(name, parent, pos, size);
    ui::AddImage(view, "UI/panel_inner", true);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    auto* content = ui::Box("Content", view, {0, 0}, {size.x, size.y});
    // Anchored along the view's top edge with the pivot at its own top, so extra height extends
    // downwards and the first row stays at the top. The zero width delta keeps it as wide as the
    // view.
    engine::RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, size.y});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {spacing, spacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Zero or a negative count becomes one column, since the grid needs at least one.
    grid->constraintCount = columns < 1 ? 1 : columns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding = {spacing, spacing, spacing, spacing};
    // Replaces the starting height with what the grid needs: five children in two columns make
    // three rows, so three cell heights, two gaps and the padding at top and bottom.
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(engine::RectTransform::Of(content));
    scroll->SetViewport(engine::RectTransform::Of(view));
    // Optional result: a caller that doesn't need the view passes null.
    if (viewOut) *viewOut = view;
    return content;
}
