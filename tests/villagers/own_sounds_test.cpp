// A villager's own sounds: played through its slot's group and silenced by its stop action,
// also once a one-shot has given up its slot.
#include <gtest/gtest.h>

#include "engine/mwk_saved_file.h"
#include "game/sound_bank.h"
#include "ids/sound_ids.h"
#include "platform/audio.h"
#include "platform/headless/recording_audio.h"
#include "villager_fixture.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"

namespace villagertest {
namespace {

class OwnSoundsTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        plat::SetAudioDevice(&dev_);
        SetClockOrigin(static_cast<uint32_t>(clock_.CalendarSeconds()) - 100);
        GetSoundBank().PreloadSounds();
        GetCamera().ResetCamera();
        GetCamera().SetPosition(1000 - kViewCentreX, 1000 - kViewCentreY, false);
    }
    void TearDown() override {
        RemoveAmbientSoundsOfGroup(3);
        RemoveAmbientSoundsOfGroup(4);
        GetSoundBank().UnloadAllSounds();
        GetCamera().ResetCamera();
        plat::SetAudioDevice(nullptr);
        VillagerTest::TearDown();
    }
    plat::RecordingAudioDevice dev_;
};

TEST_F(OwnSoundsTest, StoppingSilencesOnlyTheVillagersOwnSounds) {
    CVillager& singer = Member(3);
    CVillager& other = Member(4, 1010, 1000);
    singer.ClearActions();
    other.ClearActions();
    other.PlayOwnSound(eSound_OCEAN, 1.0f, eAmbientLoop);
    singer.actions.QueuePlaySound(eSound_Splash1, 1.0f, eAmbientOneShot);
    singer.actions.QueueStopSounds();
    singer.BeginActions();
    singer.BrainStep();
    UpdateAmbientSounds(); // the one-shot starts and frees its slot
    ASSERT_TRUE(GetSoundBank().IsSoundPlaying(eSound_Splash1));
    ASSERT_TRUE(GetSoundBank().IsSoundPlaying(eSound_OCEAN));
    singer.BrainStep(); // popped; the stop starts
    singer.BrainStep();
    EXPECT_FALSE(GetSoundBank().IsSoundPlaying(eSound_Splash1));
    EXPECT_TRUE(GetSoundBank().IsSoundPlaying(eSound_OCEAN));
}

// A slot taken anew, by a reset, a new villager or a newborn, remembers none of its former
// owner's sounds: stopping the new villager's sounds leaves another villager's alone.
TEST_F(OwnSoundsTest, ASlotTakenAnewForgetsItsFormerOwnersSounds) {
    struct Case {
        const char* name;
        void (*renew)(CVillager& slot, const CVillager& sibling);
    };
    const Case cases[] = {
        {"reset", [](CVillager& v, const CVillager&) { v.ResetVillager(); }},
        {"new villager",
         [](CVillager& v, const CVillager&) {
             v.SetActive(false);
             v.InitNewVillager(-1, -1, 0, -1, -1, nullptr, nullptr, 0, 0, 0, 0, 1000, 1000, false);
         }},
        {"newborn",
         [](CVillager& v, const CVillager& sibling) {
             v.SetActive(false);
             v.InitNewbornVillager(sibling);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVillager& former = Member(3);
        CVillager& other = Member(4, 1010, 1000);
        former.PlayOwnSound(eSound_Splash1, 1.0f, eAmbientOneShot);
        UpdateAmbientSounds();
        RemoveAmbientSoundsOfGroup(3);
        c.renew(former, other);
        former.SetActive(true);
        other.PlayOwnSound(eSound_Splash1, 1.0f, eAmbientOneShot);
        UpdateAmbientSounds();
        ASSERT_TRUE(GetSoundBank().IsSoundPlaying(eSound_Splash1));
        former.StopOwnSounds();
        EXPECT_TRUE(GetSoundBank().IsSoundPlaying(eSound_Splash1));
        other.StopOwnSounds();
    }
}

} // namespace
} // namespace villagertest
