#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/MainMenu.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ui/UiBuild.h"

// Says what is wrong with the player's files and where they are. Its title and hint, in the
// player's language, tell the three cases apart: a file put right from a backup (the player
// reads what happened and plays on), a disk that is full or fails (nothing was changed; free
// some space and start again), and a game database that cannot be used (the file is not
// touched, so it can be recovered or moved away by hand).
void BuildDatabaseErrorScene(engine::Scene&) {
    const MainMenu::DatabaseProblem& problem = MainMenu::LastDatabaseProblem();
    auto* root = engine::GameObject::Create("DatabaseErrorCanvas");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>();
    ui::AddImage(ui::Fill("BG", root), "")->SetColor({0.11f, 0.12f, 0.2f, 1.0f});
    auto* panel = ui::Picture("Panel", root, "UI/panel", {0, 0}, {960, 1300}, true);
    ui::Picture("Icon", panel, "UI/btn_close", {0, 500}, {160, 160});
    const char* title = !problem.titleKey.empty() ? problem.titleKey.c_str()
                        : problem.disk            ? "DB_DISK_TITLE"
                        : problem.canContinue     ? "DB_RESTORED_TITLE"
                                                  : "DB_ERROR_TITLE";
    ui::Label("Title", panel, ui::Tr(title), {0, 340}, {880, 120}, 48,
              engine::TextAnchor::MiddleCenter, ui::kInk);
    auto wrapped = [&](const std::string& name, const std::string& text, glm::vec2 pos,
                       glm::vec2 size, int fontSize) {
        auto* t = ui::Label(name, panel, text, pos, size, fontSize, engine::TextAnchor::UpperLeft,
                            ui::kInk);
        t->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
        t->bold = false;
        return t;
    };
    wrapped("Problem", problem.what, {0, 120}, {840, 300}, 36);
    wrapped("FileLabel", ui::Tr("DB_ERROR_FILE"), {0, -80}, {840, 60}, 38)->bold = true;
    wrapped("File", problem.file, {0, -190}, {840, 160}, 34);
    if (!problem.canContinue) {
        const char* hint = !problem.hintKey.empty() ? problem.hintKey.c_str()
                           : problem.disk           ? "DB_DISK_HINT"
                                                    : "DB_ERROR_HINT";
        wrapped("Hint", ui::Tr(hint), {0, -420}, {840, 300}, 36);
        return;
    }
    wrapped("Hint", ui::Tr("DB_RESTORED_HINT"), {0, -335}, {840, 150}, 34);
    // The files were put right from a backup: the player reads what happened and plays on.
    auto* next = ui::TextButton("BtnContinue", panel, "UI/btn_green", {0, -480}, {480, 140},
                                ui::Tr("DB_ERROR_CONTINUE"));
    next->onClick.AddListener([] { engine::SceneManager::LoadScene(StartupSceneName()); });
}
