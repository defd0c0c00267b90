#include <filesystem>

#include "core/Constants.h"
#include "core/I18N.h"
#include "core/StartupGuard.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

namespace {

const glm::vec2 kPanelSize{960, 1300};

// The body of the screen in the player's language: what happened, in words, never in the
// checks' own (English) terms, which go to the log. The file is named once, below it.
std::string bodyOf(const MainMenu::DatabaseProblem& problem) {
    // A case of its own (another copy is running, ...) comes in the player's words already.
    if (!problem.titleKey.empty()) return problem.what;
    if (problem.disk) return ui::Tr("DB_DISK_BODY");
    if (!problem.canContinue) return ui::Tr("DB_ERROR_BODY");
    std::string body = ui::Tr("DB_RESTORED_HINT");
    if (!problem.restoredOn.empty())
        body += " " + I18N::Format(ui::Tr("DB_RESTORED_FROM"), {problem.restoredOn});
    if (problem.keptAside) body += " " + ui::Tr("DB_KEPT_ASIDE");
    return body;
}

// A new game can take the place of a damaged game database when the shipped one is there to
// install; a full disk or a missing installation leaves nothing to do but what the hint says.
bool canStartAfresh(const MainMenu::DatabaseProblem& problem) {
    std::error_code ec;
    return problem.titleKey.empty() && !problem.canContinue && !problem.disk &&
           std::filesystem::exists(engine::AppPaths::AssetsDir() / Constants::DB_FILE_NAME, ec);
}

// The player's word before a new game: the damaged file is kept aside, never deleted.
void confirmation(engine::GameObject* root, engine::Button* newGame) {
    auto* page = ui::Fill("ConfirmNewGame", root);
    ui::AddImage(page, "")->SetColor(ui::kShade);
    page->AddComponent<engine::Button>();  // swallows taps beside the panel
    auto* panel = ui::Picture("Panel", page, "UI/panel", {0, 0}, {900, 820}, true);
    ui::Label("Title", panel, ui::Tr("DB_NEW_GAME_TITLE"), {0, 290}, {800, 110}, 50,
              engine::TextAnchor::MiddleCenter, ui::kInk);
    auto* text = ui::Label("Text", panel, ui::Tr("DB_NEW_GAME_TEXT"), {0, 40}, {780, 340}, 38,
                           engine::TextAnchor::MiddleCenter, ui::kInk);
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    text->bold = false;
    auto* back = ui::TextButton("BtnBack", panel, "UI/btn_grey", {-205, -270}, {370, 130},
                                ui::Tr("DB_NEW_GAME_NO"), 42);
    auto* yes = ui::TextButton("BtnConfirm", panel, "UI/btn_green", {205, -270}, {370, 130},
                               ui::Tr("DB_NEW_GAME_YES"), 42);
    page->SetActive(false);
    newGame->onClick.AddListener([page] { page->SetActive(true); });
    back->onClick.AddListener([page] { page->SetActive(false); });
    yes->onClick.AddListener([] {
        const StartupReport report = StartupGuard::StartAfresh();
        if (report.CanPlay()) {
            engine::Log("a new game starts; the unusable game database was kept aside");
            engine::SceneManager::LoadScene(StartupSceneName());
            return;
        }
        // Even the new file could not be made: the screen says why, from the new findings.
        MainMenu::ReportStartupProblem(report);
        engine::SceneManager::LoadSceneAsync("DatabaseError");
    });
}

}  // namespace

// Says what is wrong with the player's files and where they are. Its title, body and hint, in
// the player's language, tell the three cases apart: a file put right from a backup (the player
// reads what happened and plays on), a disk that is full or fails (nothing was changed; free
// some space and start again), and a game database that no backup could replace (the file is
// not touched; on the player's word a new game starts and the file stays kept aside).
void BuildDatabaseErrorScene(engine::Scene&) {
    const MainMenu::DatabaseProblem& problem = MainMenu::LastDatabaseProblem();
    auto* root = engine::GameObject::Create("DatabaseErrorCanvas");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>();
    ui::AddImage(ui::Fill("BG", root), "")->SetColor({0.11f, 0.12f, 0.2f, 1.0f});
    auto* panel = ui::Picture("Panel", root, "UI/panel", {0, 0}, kPanelSize, true);
    // Good news (a restore) wears the check mark; only a stop wears the cross.
    ui::Picture("Icon", panel, problem.canContinue ? "UI/icon_check" : "UI/btn_close", {0, 500},
                {160, 160});
    const char* title = !problem.titleKey.empty() ? problem.titleKey.c_str()
                        : problem.disk            ? "DB_DISK_TITLE"
                        : problem.canContinue     ? "DB_RESTORED_TITLE"
                                                  : "DB_ERROR_TITLE";
    ui::Label("Title", panel, ui::Tr(title), {0, 350}, {860, 120}, 48,
              engine::TextAnchor::MiddleCenter, ui::kInk);
    auto wrapped = [&](const std::string& name, const std::string& text, glm::vec2 pos,
                       glm::vec2 size, int fontSize) {
        auto* t = ui::Label(name, panel, text, pos, size, fontSize, engine::TextAnchor::UpperLeft,
                            ui::kInk);
        t->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
        t->bold = false;
        return t;
    };
    // A restore's body says more (what, from when, where the damaged file went) and has no
    // hint below the file: it takes that room.
    const float bodyHeight = problem.canContinue ? 360.0f : 260.0f;
    const float fileY = 280.0f - bodyHeight - 40.0f;
    wrapped("Problem", bodyOf(problem), {0, 280.0f - bodyHeight * 0.5f}, {840, bodyHeight}, 38);
    wrapped("FileLabel", ui::Tr("DB_ERROR_FILE"), {0, fileY}, {840, 60}, 38)->bold = true;
    wrapped("File", problem.file, {0, fileY - 90.0f}, {840, 110}, 32);
    if (!problem.canContinue) {
        const bool afresh = canStartAfresh(problem);
        const char* hint = !problem.hintKey.empty() ? problem.hintKey.c_str()
                           : problem.disk           ? "DB_DISK_HINT"
                           : afresh                 ? "DB_ERROR_HINT"
                                                    : "DB_INSTALL_HINT";
        wrapped("Hint", ui::Tr(hint), {0, -290}, {840, 230}, 36);
        if (!afresh) return;
        auto* newGame = ui::TextButton("BtnNewGame", panel, "UI/btn_green", {0, -500}, {520, 140},
                                       ui::Tr("DB_NEW_GAME"));
        confirmation(root, newGame);
        return;
    }
    // The files were put right from a backup: the player reads what happened and plays on.
    auto* next = ui::TextButton("BtnContinue", panel, "UI/btn_green", {0, -500}, {480, 140},
                                ui::Tr("DB_ERROR_CONTINUE"));
    next->onClick.AddListener([] { engine::SceneManager::LoadScene(StartupSceneName()); });
}
