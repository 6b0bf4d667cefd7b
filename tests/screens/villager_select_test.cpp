// The villager selection: candidates drawn into the slot after the chosen ones, the name field,
// Select, Reject and Escape, and the two ways on after the fifth pick.
#include <algorithm>
#include <string>

#include "engine/mwk_button.h"
#include "engine/mwk_random.h"
#include "engine/mwk_text_field.h"
#include "game/statistics.h"
#include "ids/item_ids.h"
#include "ids/scene_ids.h"
#include "screens/screens_fixture.h"
#include "screens/story_player.h"
#include "screens/villager_select_scene.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

using screenstest::ScreensTest;

// The scene is a single shared instance that fills the villager manager's slots itself. The tests
// drive it through its handlers and compare what it shows with the villager in the candidate's
// slot.
class SelectTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(GetCollisionMap().Load());
        GetVillagerManager().Init();
        GetVillagerManager().LoadImages();
        LoadAnimations();
        // A fixed seed makes the candidates the same on each run, so the shares counted over 600
        // of them cannot fail by chance.
        SeedRandom(11);
        scene_ = CSelectScene::GetInstance();
    }
    // The scene is left before its instance is released, and the villagers it put in the slots are
    // cleared after that.
    void TearDown() override {
        if (scene_->IsActive()) SetSceneActive(scene_, false);
        CSelectScene::ReleaseInstance();
        GetVillagerManager().Init();
        ScreensTest::TearDown();
    }
    void Enter() {
        state_->SetScene(eSceneSelect);
        SetSceneActive(scene_, true);
    }
    // Counts over the slots rather than asking the scene, so a villager left behind by a draw
    // shows up too.
    int ActiveSlots() const {
        int n = 0;
        for (int k = 0; k < 150; ++k)
            if (GetVillagerManager().GetVillager(k)->IsActive()) ++n;
        return n;
    }
    // Looked up anew at each call, because the candidate's slot moves on by one with each pick.
    CVillager& Candidate() { return *GetVillagerManager().GetVillager(scene_->GetCandidate()); }
    // The characters go straight to the field's element, past the scripted input. They are taken
    // as unsigned char so that a byte above 127 does not become a negative code.
    void Type(const std::string& text) {
        for (unsigned char c : text)
            scene_->GetNameField()->GetElement()->OnKey(eKeyChar, 0, c);
    }
    // 8 is backspace, and 30 of them are more than any first name here is long.
    void Erase() {
        for (int k = 0; k < 30; ++k)
            scene_->GetNameField()->GetElement()->OnKey(eKeyChar, 0, 8);
    }

    CSelectScene* scene_ = nullptr;
};

TEST_F(SelectTest, EnteringFreesEverySlotAndShowsACandidateInSlotZero) {
    // Forty villagers are put in first, so that finding one active slot afterwards proves that
    // entering cleared them.
    for (int k = 0; k < 40; ++k)
        GetVillagerManager().SpawnPeep(-1, -1, 0, 0, 400);
    Enter();
    EXPECT_EQ(scene_->GetCandidate(), 0);
    EXPECT_EQ(scene_->GetChosenCount(), 0);
    EXPECT_EQ(ActiveSlots(), 1);
    CVillager& v = Candidate();
    char name[32];
    scene_->GetNameField()->GetText(name, sizeof(name));
    EXPECT_STREQ(name, v.identity.GetFirstName());
    EXPECT_EQ(std::string(scene_->GetAgeText()), std::to_string(v.identity.age / 20));
    EXPECT_STREQ(scene_->GetGenderText(), v.identity.IsMale() ? "Male" : "Female");
    EXPECT_STREQ(scene_->GetLikesText(), LikesText(v.likes));
    EXPECT_STREQ(scene_->GetDislikesText(), DislikesText(v.dislikes));
    EXPECT_TRUE(scene_->IsRejectShown());
}

TEST_F(SelectTest, CandidatesFollowTheAgeSkillAndPregnancyRules) {
    Enter();
    int women = 0, pregnant = 0, parenting = 0;
    // Each pass checks the candidate on show and then rejects it to draw the next. Nobody is
    // chosen, so all 600 pass through slot 0.
    for (int n = 0; n < 600; ++n) {
        SCOPED_TRACE(n);
        const CVillager& v = Candidate();
        const int years = v.identity.age / 20;
        ASSERT_EQ(v.identity.age % 20, 0);
        ASSERT_TRUE(years >= 6 && years <= 43);
        int skills = 0, best = 0, bestSkill = -1;
        for (int s = 0; s < 5; ++s)
            if (v.skills.GetSkill(s) > 0) {
                ++skills;
                // This keeps the last skill above zero, not the largest. For candidates without a
                // child the two are the same, since they may have one skill at most.
                best = v.skills.GetSkill(s);
                bestSkill = s;
            }
        const bool withChild = v.physiology.IsPregnant();
        EXPECT_EQ(v.GetHeldItem() == eItemBaby, withChild);
        if (withChild) {
            EXPECT_TRUE(v.identity.IsFemale() && years >= 18);
            ++pregnant;
            if (bestSkill == eSkillParenting && best >= 10 && best <= 29) ++parenting;
        } else if (years < 24) {
            EXPECT_EQ(skills, 0) << "no starting skill below 24";
        } else {
            EXPECT_LE(skills, 1);
            // At 30 years the skill may reach 29. With no skill at all, best is still 0 and
            // passes.
            EXPECT_LT(best, years) << "a skill below the age in years";
        }
        if (v.identity.IsFemale() && years >= 18) ++women;
        ASSERT_EQ(ActiveSlots(), 1) << "the father's slot is freed at once";
        scene_->OnSystem(eControlClicked, CSelectScene::eReject);
        ASSERT_EQ(scene_->GetCandidate(), 0) << "a rejected candidate's slot is reused";
    }
    // Three in ten of the women old enough, and about half of those with a parenting skill.
    EXPECT_GT(pregnant, women * 2 / 10);
    // The bounds leave room around three in ten: of 200 women, more than 40 and fewer than 80 may
    // be pregnant.
    EXPECT_LT(pregnant, women * 4 / 10);
    EXPECT_GT(parenting, pregnant / 3);
}

TEST_F(SelectTest, FivePicksKeepTheirNamesAndDoneGoesToTheArrival) {
    Enter();
    // The names cover an empty one, one of exactly 18 characters and one over the limit, which is
    // kept as "Much longer than e".
    const std::string names[] = {"Ana", "", "Exactly eighteen!!",
                                 "Much longer than eighteen letters", "Bo"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(scene_->GetCandidate(), k) << "the candidate sits after the chosen";
        // The field opens with the candidate's own name, which has to go before the new one is
        // typed.
        Erase();
        Type(names[k]);
        scene_->Render(); // a drawn field keeps the whole name, however short the last one was
        const std::string kept = names[k].substr(0, 18);
        if (k == 3)
            EXPECT_TRUE(scene_->OnKey(eKeyDown, eKey_Escape, 27)) << "Escape selects";
        else
            scene_->OnSystem(eControlClicked, CSelectScene::eSelect);
        EXPECT_EQ(scene_->GetChosenCount(), k + 1);
        EXPECT_EQ(GetVillagerManager().GetVillager(k)->identity.GetFirstName(), kept);
    }
    // The fifth pick draws no sixth candidate, and the scene stays open until one more click.
    EXPECT_EQ(ActiveSlots(), 5);
    EXPECT_FALSE(scene_->IsRejectShown()) << "only Done remains";
    EXPECT_TRUE(scene_->IsActive());
    ShootAt(At(0), "villager_select_done");
    scene_->Tick();
    scene_->Render();
    GetScreen()->PresentFrame();

    // The same control id that made the picks now acts as Done, because five are chosen.
    scene_->OnSystem(eControlClicked, CSelectScene::eSelect);
    EXPECT_FALSE(scene_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneStory);
    EXPECT_EQ(GetStoryPlayer().GetStory(), 1);
    EXPECT_EQ(GetStatistics().GetStartTime(), 0) << "the tribe starts after the arrival";

    // Coming back starts again from nothing.
    Enter();
    // The five chosen are dropped too: entering clears the slots and draws one new candidate.
    EXPECT_EQ(scene_->GetChosenCount(), 0);
    EXPECT_EQ(ActiveSlots(), 1);
    EXPECT_TRUE(scene_->IsRejectShown());
}

TEST_F(SelectTest, WithTheIntroSkippedTheFifthPickStartsTheTribe) {
    state_->SetSkipIntroFlag(true);
    Wait(3);
    Enter();
    ShootAt(At(0), "villager_select_first");
    scene_->Tick();
    scene_->Render();
    GetScreen()->PresentFrame();
    // The names are left as drawn. There is no sixth click here: the fifth pick itself closes the
    // scene and goes to the island.
    for (int k = 0; k < 5; ++k)
        scene_->OnSystem(eControlClicked, CSelectScene::eSelect);
    EXPECT_FALSE(scene_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    // Here the start time is set at once, while on the way through the story it is still 0 when
    // the scene closes.
    EXPECT_NE(GetStatistics().GetStartTime(), 0);
    EXPECT_EQ(ActiveSlots(), 5);
    state_->SetSkipIntroFlag(false);
}

} // namespace
