// The villager detail screen: the status rules, the nursing minutes, the sorted list and the
// arrows through it, the preferred skill, the parents on hover, and the name kept on leaving.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/mwk_events.h"
#include "engine/mwk_text_field.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "progression/tips.h"
#include "screens/villager_detail_scene.h"
#include "screens_fixture.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

namespace {

using screenstest::ScreensTest;

// The buffer starts zeroed and the result is a std::string copy, so the text can still be compared
// after the field has changed.
std::string TextOf(mwkTextField* field) {
    char buffer[256] = "";
    field->GetText(buffer, sizeof buffer);
    return buffer;
}

// The screen works on process-wide state: the villager manager, the sort key and the selected
// villager. SetUp and TearDown therefore reset the manager around each test. The tests call the
// scene's handlers directly and then read its fields and the manager.
class VillagerDetailTest : public ScreensTest {
public:
    void SetUp() override {
        ScreensTest::SetUp();
        // Both tips are marked before the scene exists, so neither is still waiting to be shown
        // when a test enters it.
        MarkTipShown(eTTipInfo32);
        MarkTipShown(eTTipStandAloneSkillPref);
        GetVillagerManager().ResetAll();
        // The arrows walk the list in this key's order, so the tests that step through villagers
        // rely on starting from age.
        SetVillagerSortKey(eSortByAge);
        scene_ = std::make_unique<CVillagerDetailScene>();
    }
    void TearDown() override {
        // A test may end with the scene open or already left through Done. It is deactivated only
        // if still active, and that comes before it is destroyed and before the villagers are
        // reset.
        if (scene_->IsActive()) SetSceneActive(scene_.get(), false);
        scene_.reset();
        GetVillagerManager().ResetAll();
        ScreensTest::TearDown();
    }
    // A member in the slot: the name, age, health and best skill given.
    CVillager& Make(int slot, const char* name, int age, int health, int skill = 0) {
        // The reference is to the manager's own slot, so later changes through it are what the
        // scene sees. Making the same slot again overwrites it, which the case loops use to start
        // each case from a clean villager.
        CVillager& v = *GetVillagerManager().GetVillager(slot);
        v.ResetVillager();
        v.SetActive(true);
        v.identity.SetFirstName(name);
        v.identity.age = age;
        v.identity.gender = 0;
        v.identity.fatherName[0] = v.identity.motherName[0] = '\0';
        v.physiology.health = health;
        v.physiology.sick = 0;
        v.physiology.pregnancyStart = 0;
        v.skills.Reset();
        // The skill given goes to farming and the others are left as the reset made them, so it is
        // also the best skill until a test sets another.
        v.skills.SetSkill(eSkillFarming, skill);
        return v;
    }
    // The selection is stored before the scene is activated because activation reads it: the name
    // field already holds the villager's name when this returns, without a Tick.
    void Enter(int selected) {
        state_->selectedVillager = selected;
        state_->SetScene(eSceneVillagerDetail);
        SetSceneActive(scene_.get(), true);
    }
    // The meters keep the pictures of the first image bank they drew from, so one test only
    // draws a whole frame.
    void Frame() {
        if (scene_->IsActive()) scene_->Tick();
        scene_->Render();
        GetScreen()->PresentFrame();
    }
    std::unique_ptr<CVillagerDetailScene> scene_;
};

TEST_F(VillagerDetailTest, TheStatusFollowsDeathSicknessWeaknessThenAge) {
    struct Case {
        const char* name;
        int health, age;
        bool sick;
        int text;
    };
    // Each case also meets a later rule or sits on a limit, so a changed order or comparison
    // shows. Health 49 at age 1200 would be elderly if age came first. Ages count 20 to the year,
    // so 1000 is 50 years and 999 is just short of it.
    const Case cases[] = {
        {"dead and sick", 0, 400, true, eSayDead},
        {"sick", 90, 400, true, eSaySick},
        {"weak at 49", 49, 1200, false, eSayWeakened},
        {"elderly at 50", 50, 1000, false, eSayElderly},
        {"healthy", 50, 999, false, eSayHealthy},
    };
    for (const Case& c : cases) {
        CVillager& v = Make(0, "A", c.age, c.health);
        v.physiology.sick = c.sick ? 1 : 0;
        EXPECT_EQ(CVillagerDetailScene::StatusTextOf(v), c.text) << c.name;
    }
}

TEST_F(VillagerDetailTest, NursingMinutesScaleWithTheSpeedAndNeverGoBelowZero) {
    struct Case {
        int start, processed, timeScale, minutes;
    };
    // With 31 minutes processed since the start, ten are left: 10 x 6 gives 60 and 10 x 3 gives
    // 30. After 100 minutes the result stays at 0, while -1 is kept for a villager with no
    // pregnancy.
    const Case cases[] = {
        {100, 131, 6, 60},    // ten age-minutes left at normal speed
        {100, 131, 1005, 60}, // stopped at normal speed: the speed it had
        {100, 131, 3, 30},    {100, 200, 6, 0}, {0, 0, 6, -1}, // not pregnant
    };
    for (const Case& c : cases) {
        CVillager& v = Make(0, "A", 500, 90);
        v.physiology.pregnancyStart = c.start;
        v.physiology.processedMinutes = c.processed;
        EXPECT_EQ(CVillagerDetailScene::NursingMinutes(v, c.timeScale), c.minutes)
            << c.start << " " << c.processed << " " << c.timeScale;
    }
    // The first case again, now through the screen, which takes the speed from the saved payload
    // instead of an argument.
    CVillager& mother = Make(3, "Mum", 500, 90);
    mother.identity.gender = 1;
    mother.physiology.pregnancyStart = 100;
    mother.physiology.processedMinutes = 131;
    state_->payload.timeScale = 6;
    Enter(3);
    scene_->Tick();
    EXPECT_EQ(TextOf(scene_->GetNursingHeading()), GetText(eSayNursingFor));
    EXPECT_EQ(TextOf(scene_->GetNursingValue()), std::string("60 ") + GetText(eSayMin));
}

TEST_F(VillagerDetailTest, TheListHoldsTheLivingSortedStablyByTheKey) {
    Make(0, "A", 500, 70, 40);
    Make(1, "B", 300, 40, 60);
    Make(2, "Dead", 100, 0, 0);
    Make(3, "C", 500, 90, 40);
    Make(4, "D", 200, 70, 99);
    GetVillagerManager().GetVillager(5)->MakeVisitor(80);
    // D now has two skills, farming 99 and healing 12. Sorting by skill must use the higher one:
    // by 12, D would come first instead of last.
    GetVillagerManager().GetVillager(4)->skills.SetSkill(eSkillHealing, 12);
    struct Case {
        int key;
        int order[4];
    };
    // Slots 0 and 3 tie on age 500 and on skill 40, and slots 0 and 4 tie on health 70. Each tie
    // must come out in slot order. The dead slot 2 and the visitor in slot 5 appear in no order,
    // which leaves four.
    const Case cases[] = {
        {eSortByAge, {4, 1, 0, 3}},
        {eSortByHealth, {1, 0, 4, 3}},
        {eSortBySkill, {0, 3, 1, 4}},
    };
    for (const Case& c : cases) {
        SetVillagerSortKey(c.key);
        ASSERT_EQ(BuildVillagerList(), 4) << c.key;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ListedVillager(i), c.order[i]) << c.key << " place " << i;
    }
    // The last case left the key at skill, so finding age here shows that the reset covers the key
    // as well as the list.
    ResetVillagerList();
    EXPECT_EQ(GetVillagerSortKey(), eSortByAge) << "as at the process's start";
    EXPECT_EQ(ListedVillager(0), -1);
}

TEST_F(VillagerDetailTest, TheNameFieldShowsAFirstNameLongerThanATypedOneWhole) {
    // These are 23 letters, while a name typed on this screen is cut to 18. Filling the field must
    // not apply the shorter limit.
    const char kLong[] = "Abcdefghijklmnopqrstuvw"; // as many as a first name keeps
    Make(0, kLong, 800, 90);
    Enter(0);
    EXPECT_EQ(TextOf(scene_->GetNameField()), kLong);
}

TEST_F(VillagerDetailTest, ArrowsStepThroughTheLivingWrappingAndKeepTheTypedName) {
    Make(0, "Old", 800, 90);
    Make(1, "Dead", 300, 0);
    Make(2, "Young", 300, 90);
    // The dead selected one shows, the arrows lead to the living.
    Enter(1);
    scene_->Tick();
    EXPECT_EQ(TextOf(scene_->GetStatusValue()), GetText(eSayDead));
    // By age the list is slot 2 (300), then slot 0 (800). The selected slot 1 is dead and so not
    // in it, and the right arrow then starts at the front.
    scene_->OnSystem(eControlClicked, CVillagerDetailScene::kRightId);
    EXPECT_EQ(state_->selectedVillager, 2); // first by age
    EXPECT_EQ(TextOf(scene_->GetNameField()), "Young");
    scene_->GetNameField()->SetText("Abcdefghijklmnopqrstuvwxyz");
    scene_->OnSystem(eControlClicked, CVillagerDetailScene::kRightId);
    EXPECT_EQ(state_->selectedVillager, 0);
    // Moving away stores the field in the villager being left, cut to 18 letters: "a" to "r" of
    // the 26.
    EXPECT_STREQ(GetVillagerManager().GetVillager(2)->identity.firstName, "Abcdefghijklmnopqr");
    scene_->OnSystem(eControlClicked, CVillagerDetailScene::kRightId);
    EXPECT_EQ(state_->selectedVillager, 2);
    // Slot 2 is first in the list, so left wraps to the last, slot 0. The next left is an ordinary
    // step back.
    scene_->OnSystem(eControlClicked, CVillagerDetailScene::kLeftId);
    EXPECT_EQ(state_->selectedVillager, 0);
    scene_->OnSystem(eControlClicked, CVillagerDetailScene::kLeftId);
    EXPECT_EQ(state_->selectedVillager, 2);
    // Alone, either arrow leaves it selected.
    GetVillagerManager().GetVillager(0)->SetActive(false);
    for (int id : {CVillagerDetailScene::kLeftId, CVillagerDetailScene::kRightId}) {
        scene_->OnSystem(eControlClicked, id);
        EXPECT_EQ(state_->selectedVillager, 2);
    }
}

TEST_F(VillagerDetailTest, APreferredSkillRowTogglesAndSortOptionsSetTheKey) {
    CVillager& v = Make(0, "A", 500, 90);
    Enter(0);
    scene_->OnMouse(eMouseDown, 760, 310); // research
    EXPECT_EQ(v.skills.preferred, eSkillResearch);
    scene_->OnMouse(eMouseDown, 760, 230); // farming
    EXPECT_EQ(v.skills.preferred, eSkillFarming);
    // A second click on the row already preferred clears the choice, whereas the click before it
    // replaced research directly.
    scene_->OnMouse(eMouseDown, 760, 230);
    EXPECT_EQ(v.skills.preferred, eSkillNone);
    const struct {
        int x, y, key;
    } options[] = {{540, 520, eSortBySkill}, {750, 539, eSortByHealth}, {328, 505, eSortByAge}};
    // The key starts at age, so taking skill, health and then age makes each click a real change.
    // The click after the loop hits no option and must leave the key alone.
    for (const auto& o : options) {
        scene_->OnMouse(eMouseDown, o.x, o.y);
        EXPECT_EQ(GetVillagerSortKey(), o.key);
    }
    scene_->OnMouse(eMouseDown, 400, 300);
    EXPECT_EQ(GetVillagerSortKey(), eSortByAge);
}

TEST_F(VillagerDetailTest, HoveringAParentNamesItForAYoungVillager) {
    CVillager& v = Make(0, "Kid", 200, 90);
    v.identity.gender = 1;
    std::snprintf(v.identity.motherName, sizeof v.identity.motherName, "%s", "Mara");
    std::snprintf(v.identity.fatherName, sizeof v.identity.fatherName, "%s", "Tomo");
    Enter(0);
    scene_->OnMouse(eMouseMove, 180, 200);
    EXPECT_EQ(std::string(GetStatusLine().GetStatusText()),
              std::string(GetText(eSayDaughterOf)) + " Mara");
    scene_->OnMouse(eMouseMove, 100, 200);
    EXPECT_EQ(std::string(GetStatusLine().GetStatusText()),
              std::string(GetText(eSayDaughterOf)) + " Tomo");
    // Without this the line would still hold the last parent's name, and the check below could not
    // tell that hovering added nothing.
    GetStatusLine().ClearStatusText();
    // 360 is 18 years, the age at which the parents are no longer named; the mouse goes back to
    // the spot that named the mother.
    v.identity.age = 360;
    scene_->OnMouse(eMouseMove, 180, 200);
    EXPECT_STREQ(GetStatusLine().GetStatusText(), "");
}

TEST_F(VillagerDetailTest, DoneAndEscapeStoreTheNameAndReturnToTheIsland) {
    CVillager& v = Make(0, "Lena", 500, 45, 70);
    v.skills.SetPreferredSkill(eSkillBuilding);
    Make(1, "Toma", 250, 90);
    Enter(0);
    Frame();
    // 500 / 20 gives 25 years, and health 45 is below the 50 where weakness ends.
    EXPECT_EQ(TextOf(scene_->GetAgeValue()), "25");
    EXPECT_EQ(TextOf(scene_->GetStatusValue()), GetText(eSayWeakened));
    // Requested before the second Frame, as the test draws no other after it.
    ShootAt(At(0), "villager_detail");
    Frame();
    scene_->GetNameField()->SetText("Lenna");
    scene_->OnSystem(eControlClicked, CVillagerDetailScene::kDoneId);
    EXPECT_STREQ(v.identity.firstName, "Lenna");
    EXPECT_FALSE(scene_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    Enter(0);
    EXPECT_TRUE(scene_->OnKey(eKeyDown, eKey_Escape, 0));
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    // The return value says whether the key was used: Escape is, F1 is not.
    EXPECT_FALSE(scene_->OnKey(eKeyDown, eKey_F1, 0));
}

} // namespace
