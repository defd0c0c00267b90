/*
 * Builds a garage page by hand and checks how its tiles, 3D model and texts follow the garage
 * table. Activating the page makes it read the database and draw one tile for each car; a tap on
 * an unlocked car then changes the racing car, its tile, the model and the picture in the main
 * menu. Tests therefore set their table rows first and call Build afterwards. In SetUnlocked the
 * first number is the best car and the second the racing car.
 */
#include "core/Constants.h"
#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/CarDisplayModel.h"
#include "lot/CarModelView.h"
#include "lot/CarPlace.h"
#include "lot/Garage.h"
#include "lot/UpdateMainMenu.h"
#include "tests/pages/PagesTest.h"

namespace {

class GarageTest : public PagesTest {
protected:
    void Build() {
        page = Ui("GarageRootCanvas", menuRoot);
        // The page stays inactive while it is put together, because the garage reads its fields on
        // activation. With the page active from the start it would find no list, model root or
        // texts.
        page->SetActive(false);
        garage = page->AddComponent<Garage>();
        engine::GameObject* list = Ui("CarList", page);
        const size_t cars = DBGarage::GetInstance().GetGarage().size();
        // One tile per garage row, in order, so that the index of a tile is also the id of its
        // car.
        for (size_t i = 0; i < cars; ++i) {
            engine::GameObject* tile = Ui("CarPlace" + std::to_string(i), list);
            auto* place = tile->AddComponent<CarPlace>();
            place->background = tile->AddComponent<engine::Image>();
            place->carImage = MakeButton("carImage", tile);
            place->imgLock = MakeImage("imgLock", tile);
        }
        garage->carList = list;
        engine::GameObject* root = Ui("car3DRoot", page);
        root->AddComponent<CarModelView>();
        garage->car3DRoot = root;
        garage->textLevel = MakeI18N("textLevel", page);
        garage->textFangZhiJiangLi = MakeI18N("textFangZhiJiangLi", page);
        page->SetActive(true);
        // Lets the work queued by the activation finish before a test looks at the page.
        engine::Engine::Tick();
    }

    // The index has to belong to a tile that Build made. The tile list is filled by the garage
    // itself, so this cannot be called before Build.
    CarPlace* Tile(int i) { return garage->tiles()[static_cast<size_t>(i)].get(); }
    std::string Background(int i) { return SpriteOf(Tile(i)->background.get()); }
    bool Locked(int i) { return Tile(i)->imgLock->gameObject()->activeSelf(); }
    // Finds the car on show by its component. Children marked as destroyed are passed over, since
    // a replaced model can still be in the list, and -1 means that no model is there.
    int ModelId() {
        for (engine::GameObject* child : garage->car3DRoot->children())
            if (!child->destroyed())
                if (auto* model = child->GetComponent<CarDisplayModel>()) return model->carId;
        return -1;
    }

    engine::GameObject* page = nullptr;
    Garage* garage = nullptr;
};

TEST_F(GarageTest, TilesAreDrawnByPositionAgainstTheBestCar) {
    SetUnlocked(3, 1);
    Build();
    ASSERT_EQ(garage->tiles().size(), DBGarage::GetInstance().GetGarage().size());
    // With best car 3 and racing car 1, tile 1 is yellow, tiles 0, 2 and 3 are blue and open, and
    // the tiles from 4 on are grey with a lock.
    for (int i = 0; i < static_cast<int>(garage->tiles().size()); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        if (i == 1) {
            EXPECT_EQ(Background(i), "UI/UI_garage_icon_show_yellow");
            EXPECT_FALSE(Locked(i));
        } else if (i <= 3) {
            EXPECT_EQ(Background(i), "UI/UI_garage_icon_show_blue");
            EXPECT_FALSE(Locked(i));
        } else {
            EXPECT_EQ(Background(i), "UI/UI_garage_icon_show_gray");
            EXPECT_TRUE(Locked(i));
        }
        EXPECT_EQ(SpriteOf(Tile(i)->carImage->gameObject()->GetComponent<engine::Image>()),
                  "Car/Car2D/car" + std::to_string(i));
    }
    EXPECT_EQ(ModelId(), 1);
    // The expected texts are built from the stored row of the racing car with the same format
    // strings, so they hold in whichever language is loaded.
    const EntityGarage racing = DBGarage::GetInstance().GetUsingCar();
    const I18N& i18n = I18N::GetInst();
    EXPECT_EQ(garage->textLevel->gameObject()->GetComponent<engine::Text>()->text(),
              I18N::Format(*i18n.GetValue("GARAGE_CAR_PROPERTY"),
                           {std::to_string(racing.Level()), racing.Property()}));
    EXPECT_EQ(garage->textFangZhiJiangLi->gameObject()->GetComponent<engine::Text>()->text(),
              I18N::Format(*i18n.GetValue("FANG_ZHI_SHOU_YI"),
                           {Formula::GetInstance().Conversion(racing.Income())}));
}

TEST_F(GarageTest, TappingABlueTileMakesItTheRacingCar) {
    SetUnlocked(3, 1);
    Build();
    Tile(2)->carImage->Press();
    engine::Engine::Tick();
    EXPECT_EQ(DBPlayer::GetInstance().GetUsingCar(), 2);
    EXPECT_EQ(Background(2), "UI/UI_garage_icon_show_yellow");
    EXPECT_EQ(Background(1), "UI/UI_garage_icon_show_blue");
    EXPECT_EQ(ModelId(), 2);
    // The picture in the main menu has to change along with the page, although the garage is still
    // open on top.
    EXPECT_EQ(SpriteOf(hub->carRoot->gameObject()->GetComponent<engine::Image>()),
              "Car/Car2D/car2");
}

TEST_F(GarageTest, TappingALockedCarDoesNothing) {
    SetUnlocked(3, 1);
    Build();
    // Car 5 lies past the best car 3, so neither the stored racing car nor a background may move.
    Tile(5)->carImage->Press();
    engine::Engine::Tick();
    EXPECT_EQ(DBPlayer::GetInstance().GetUsingCar(), 1);
    EXPECT_EQ(Background(5), "UI/UI_garage_icon_show_gray");
    EXPECT_EQ(Background(1), "UI/UI_garage_icon_show_yellow");
}

// A tile is drawn by its place, but the tap reads the car's own lock: an unlocked car drawn
// grey (below a gap in the unlocks) still answers.
TEST_F(GarageTest, TheTapReadsTheCarsOwnLock) {
    SetUnlocked(2, 0);
    Sql("UPDATE GARAGE SET IS_LOCKED = 0 WHERE ID = 4");
    Sql("UPDATE GARAGE SET IS_LOCKED = 1 WHERE ID = 1");
    Build();
    // Tile 1 is not past the best car and is drawn blue, though its own row is locked. The tap
    // goes by the row, so the racing car stays 0.
    EXPECT_EQ(Background(1), "UI/UI_garage_icon_show_blue");
    Tile(1)->carImage->Press();
    EXPECT_EQ(DBPlayer::GetInstance().GetUsingCar(), 0);
}

TEST_F(GarageTest, OpeningAgainReadsTheDatabaseAfresh) {
    SetUnlocked(3, 1);
    Build();
    page->SetActive(false);
    engine::Engine::Tick();
    // The rows change while the page is closed. Tiles still showing the old state after the next
    // activation would leave 6 grey and 1 yellow.
    SetUnlocked(6, 6);
    page->SetActive(true);
    engine::Engine::Tick();
    EXPECT_EQ(Background(6), "UI/UI_garage_icon_show_yellow");
    EXPECT_EQ(Background(5), "UI/UI_garage_icon_show_blue");
    EXPECT_EQ(Background(7), "UI/UI_garage_icon_show_gray");
    EXPECT_EQ(ModelId(), 6);
}

TEST_F(GarageTest, TileStatesFollowTheTable) {
    struct Case {
        // The racing car is tested before the best one: index 5 with best 3 is selected because it
        // is racing, not grey for lying past the best. The best car itself still counts as
        // unlocked, so 3 of 3 is open and 4 is not.
        int index, best, racing, status;
    } cases[] = {
        {0, 3, 1, Constants::GARAGE_BG_TYPE_UNLOCK},
        {1, 3, 1, Constants::GARAGE_BG_TYPE_SELECTED},
        {3, 3, 1, Constants::GARAGE_BG_TYPE_UNLOCK},
        {4, 3, 1, Constants::GARAGE_BG_TYPE_NORMAL},
        {0, 0, 0, Constants::GARAGE_BG_TYPE_SELECTED},
        {5, 3, 5, Constants::GARAGE_BG_TYPE_SELECTED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Garage::TileStatus(c.index, c.best, c.racing), c.status)
            << c.index << " " << c.best << " " << c.racing;
}

TEST_F(GarageTest, AnUnknownTileStateChangesNothing) {
    SetUnlocked(3, 1);
    Build();
    // Tile 4 is grey and locked from the build, and a state outside the known ones must leave both
    // its background and its lock as they were.
    Tile(4)->UpdateBackgroundStatus(7);
    EXPECT_EQ(Background(4), "UI/UI_garage_icon_show_gray");
    EXPECT_TRUE(Locked(4));
}

}  // namespace
