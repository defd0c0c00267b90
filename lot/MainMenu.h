#pragma once
#include <string>

#include "core/StartupReport.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class MusicControl;
class UpdateMainMenu;

// The main menu's buttons, the one-time start-up work of the first menu entry of a process, and
// the leave time stored when the menu closes. Shares its object with the hub UpdateMainMenu.
class MainMenu : public engine::Component {
    SKID_COMPONENT(MainMenu)
public:
    engine::Ref<engine::Button> btnShare, btnDiamond, btnStore, btnTurntable, btnCheckIn, btnTask,
        garage, btnEndless, btnStart, btnArena, btnSound, btnLeaderBoard;
    // The covers over locked modes: they take the tap while shown, so a locked mode never starts.
    engine::Ref<engine::Button> btnEndlessCover, btnArenaCover;
    engine::Ref<MusicControl> musicControl;

    // The start-up work runs here, before any other component of the menu reads the database.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RegisterMethods(engine::Methods& methods) override;

    void ShowOffline();
    void OpenStore();
    void OpenGoldStorePage();
    void OpenTurntable();
    void OpenCheckIn();
    void OpenTaskPage();
    void OpenGarage();
    void SelectBG();
    void OnClickBtnShare();
    void StartRunGame();
    void StartEndless();
    void StartRunArena();
    // A tap on a locked mode: its button shakes and a toast says from which level it opens.
    void ShowLocked(engine::Button* button, int level);
    void ControlSound();
    void ShowLeaderBoardPop();
    void OpenRatingPop();

    // What went wrong when the database could not be used (shown by the "DatabaseError" scene).
    struct DatabaseProblem {
        std::string what;
        std::string file;
        bool canContinue = false;  // the files were put right: the screen offers to go on
        bool disk = false;         // the disk is full or fails; the files were left as they are
        std::string titleKey{};    // the screen's title and hint when they are none of the above
        std::string hintKey{};
        std::string restoredOn = {};  // when the backup that was put back had been kept, if one was
        bool keptAside = false;       // an unreadable file was moved aside (never deleted)
    };
    static const DatabaseProblem& LastDatabaseProblem();
    // What the start-up checks of the player's files found, for the problem screen.
    static void ReportStartupProblem(const std::string& message, const std::string& file,
                                     bool canContinue, bool disk = false,
                                     const std::string& titleKey = "",
                                     const std::string& hintKey = "");
    static void ReportStartupProblem(const StartupReport& report);

private:
    bool _Init();
    void _BindButtons();
    void _OpenPage(const std::string& name, const char* analyticsEvent);
    void _Click();
    UpdateMainMenu* _Hub();

    bool _isJustEnter = true;
    bool _databaseFailed = false;
};
