/*
 * Holds the fixed table of game sounds and a bank that plays them by id. Each id has one row in
 * kSoundTable and one slot in the bank, which owns the sound object and remembers the loop flag
 * and level last asked for. Ordinary sounds come into being in PreloadSounds, streamed ones at
 * their first PlaySoundEx; until then the calls on a slot do nothing. Levels are stored without
 * master_ and multiplied by it on the way to the engine. The ids are range-checked before they
 * index the table or the slots.
 */
#include "game/sound_bank.h"

namespace {

// Rows must stand in the order of the ids, because a row is found by its index and the id in its
// first column is not compared. The last column is the streamed flag: 0 for sounds made ahead by
// PreloadSounds, 1 for those made when first played. Two ids may name one file, as eSound_Creek
// and eSound_Rain do; each still has its own slot, so they play, stop and change level
// independently.
constexpr SoundRow kSoundTable[eSound_Count] = {
    {eSound_ButtonSwitch, "eSound_ButtonSwitch", "button_click_switch.ogg", 0},
    {eSound_Babygurgle2, "eSound_Babygurgle2", "babygurgle2.wav", 0},
    {eSound_Beaker, "eSound_Beaker", "beaker.wav", 0},
    {eSound_BIRD1, "eSound_BIRD1", "owl.ogg", 0},
    {eSound_Bird1b, "eSound_Bird1b", "bird1b.wav", 0},
    {eSound_BIRD2, "eSound_BIRD2", "bIRD2.wav", 0},
    {eSound_Bird2b, "eSound_Bird2b", "bird2b.wav", 0},
    {eSound_Bird3, "eSound_Bird3", "bird3.wav", 0},
    {eSound_Bird4, "eSound_Bird4", "bird4.wav", 0},
    {eSound_Bird5b, "eSound_Bird5b", "bird5b.wav", 0},
    {eSound_Bird6, "eSound_Bird6", "bird6.wav", 0},
    {eSound_Bird7, "eSound_Bird7", "insect.ogg", 0},
    {eSound_Bush3, "eSound_Bush3", "bush3.wav", 0},
    {eSound_Chimeslow, "eSound_Chimeslow", "chimeslow.wav", 0},
    {eSound_Chiselloop, "eSound_Chiselloop", "chiselloop.wav", 0},
    {eSound_Cough1, "eSound_Cough1", "cough1.wav", 0},
    {eSound_Cough2, "eSound_Cough2", "cough2.wav", 0},
    {eSound_Cough3, "eSound_Cough3", "cough3.wav", 0},
    {eSound_FemaleSneeze, "eSound_FemaleSneeze", "femsneeze.ogg", 0},
    {eSound_FemaleCough, "eSound_FemaleCough", "femcough.ogg", 0},
    {eSound_Creek, "eSound_Creek", "waterfall.ogg", 0},
    {eSound_Rain, "eSound_Rain", "waterfall.ogg", 0},
    {eSound_Dirt, "eSound_Dirt", "drop.ogg", 0},
    {eSound_DirtCrunch2, "eSound_DirtCrunch2", "dirtcrunch2.wav", 0},
    {eSound_Drip, "eSound_Drip", "drip.wav", 0},
    {eSound_Fire, "eSound_Fire", "fire.ogg", 0},
    {eSound_SmokingStick, "eSound_SmokingStick", "fire.ogg", 0},
    {eSound_Hammerwoodloop, "eSound_Hammerwoodloop", "hammerwoodloop.wav", 0},
    {eSound_Kiss, "eSound_Kiss", "kiss.wav", 0},
    {eSound_Menubutton3, "eSound_Menubutton3", "menubutton3.wav", 0},
    {eSound_Msg_gratz, "eSound_Msg_gratz", "msg-gratz.wav", 0},
    {eSound_OCEAN, "eSound_OCEAN", "ocean.ogg", 0},
    {eSound_Femaleno_First, "eSound_Femaleno_First", "fem.no1.ogg", 0},
    {eSound_Femaleno2, "eSound_Femaleno2", "fem.no2.ogg", 0},
    {eSound_Femaleno3, "eSound_Femaleno3", "fem.no3.ogg", 0},
    {eSound_Femaleno4, "eSound_Femaleno4", "fem.no4.ogg", 0},
    {eSound_Femaleno5, "eSound_Femaleno5", "fem.no5.ogg", 0},
    {eSound_Femaleno6, "eSound_Femaleno6", "fem.no6.ogg", 0},
    {eSound_Femaleno7, "eSound_Femaleno7", "fem.no7.ogg", 0},
    {eSound_Femaleno8, "eSound_Femaleno8", "fem.no8.ogg", 0},
    {eSound_Femaleno9, "eSound_Femaleno9", "fem.no9.ogg", 0},
    {eSound_Femaleno10, "eSound_Femaleno10", "fem.no10.ogg", 0},
    {eSound_Femaleno_Last, "eSound_Femaleno_Last", "fem.no11.ogg", 0},
    {eSound_Maleno_First, "eSound_Maleno_First", "male.no1.ogg", 0},
    {eSound_Maleno2, "eSound_Maleno2", "male.no2.ogg", 0},
    {eSound_Maleno3, "eSound_Maleno3", "male.no3.ogg", 0},
    {eSound_Maleno4, "eSound_Maleno4", "male.no4.ogg", 0},
    {eSound_Maleno5, "eSound_Maleno5", "male.no5.ogg", 0},
    {eSound_Maleno6, "eSound_Maleno6", "male.no6.ogg", 0},
    {eSound_Maleno7, "eSound_Maleno7", "male.no7.ogg", 0},
    {eSound_Maleno8, "eSound_Maleno8", "male.no8.ogg", 0},
    {eSound_Maleno9, "eSound_Maleno9", "male.no9.ogg", 0},
    {eSound_Maleno_Last, "eSound_Maleno_Last", "male.no10.ogg", 0},
    {eSound_Ohkid_First, "eSound_Ohkid_First", "Child1.ogg", 0},
    {eSound_Ohkid2, "eSound_Ohkid2", "Child2.ogg", 0},
    {eSound_Ohkid3, "eSound_Ohkid3", "Child3.wav", 0},
    {eSound_Ohkid4, "eSound_Ohkid4", "Child4.ogg", 0},
    {eSound_Ohkid5, "eSound_Ohkid5", "Child5.ogg", 0},
    {eSound_Ohkid6, "eSound_Ohkid6", "Child6.ogg", 0},
    {eSound_Ohkid7, "eSound_Ohkid7", "Child7.wav", 0},
    {eSound_Ohkid8, "eSound_Ohkid8", "Child8.wav", 0},
    {eSound_Ohkid9, "eSound_Ohkid9", "Child9.ogg", 0},
    {eSound_Ohkid10, "eSound_Ohkid10", "Child10.ogg", 0},
    {eSound_Ohkid11, "eSound_Ohkid11", "Child11.ogg", 0},
    {eSound_Ohkid12, "eSound_Ohkid12", "Child12.ogg", 0},
    {eSound_Ohkid_Last, "eSound_Ohkid_Last", "Child13.ogg", 0},
    {eSound_Ohman_First, "eSound_Ohman_First", "male.pick1.ogg", 0},
    {eSound_Ohman2, "eSound_Ohman2", "male.pick2.ogg", 0},
    {eSound_Ohman3, "eSound_Ohman3", "male.pick3.ogg", 0},
    {eSound_Ohman4, "eSound_Ohman4", "male.pick4.ogg", 0},
    {eSound_Ohman5, "eSound_Ohman5", "male.pick5.ogg", 0},
    {eSound_Ohman6, "eSound_Ohman6", "male.pick6.ogg", 0},
    {eSound_Ohman7, "eSound_Ohman7", "male.pick7.ogg", 0},
    {eSound_Ohman8, "eSound_Ohman8", "male.pick8.ogg", 0},
    {eSound_Ohman9, "eSound_Ohman9", "male.pick9.ogg", 0},
    {eSound_Ohman10, "eSound_Ohman10", "male.pick10.ogg", 0},
    {eSound_Ohman11, "eSound_Ohman11", "male.pick11.ogg", 0},
    {eSound_Ohman12, "eSound_Ohman12", "male.pick12.ogg", 0},
    {eSound_Ohman_Last, "eSound_Ohman_Last", "male.pick13.ogg", 0},
    {eSound_Ohwoman_First, "eSound_Ohwoman_First", "fem.pick1.ogg", 0},
    {eSound_Ohwoman2, "eSound_Ohwoman2", "fem.pick2.ogg", 0},
    {eSound_Ohwoman3, "eSound_Ohwoman3", "fem.pick3.ogg", 0},
    {eSound_Ohwoman4, "eSound_Ohwoman4", "fem.pick4.ogg", 0},
    {eSound_Ohwoman5, "eSound_Ohwoman5", "fem.pick5.ogg", 0},
    {eSound_Ohwoman6, "eSound_Ohwoman6", "fem.pick6.ogg", 0},
    {eSound_Ohwoman7, "eSound_Ohwoman7", "fem.pick7.ogg", 0},
    {eSound_Ohwoman8, "eSound_Ohwoman8", "fem.pick8.ogg", 0},
    {eSound_Ohwoman_Last, "eSound_Ohwoman_Last", "fem.pick9.ogg", 0},
    {eSound_Splash1, "eSound_Splash1", "splash1.ogg", 0},
    {eSound_Spray, "eSound_Spray", "spray.wav", 0},
    {eSound_Stoneb, "eSound_Stoneb", "stoneb.wav", 0},
    {eSound_Wind, "eSound_Wind", "wind1.wav", 0},
    {eSound_TinyChime, "eSound_TinyChime", "chime3bX.ogg", 0},
    {eSound_BongoHollow, "eSound_BongoHollow", "boing.ogg", 0},
    {eSound_BongoFlick, "eSound_BongoFlick", "flick.ogg", 0},
    {eSound_Gong, "eSound_Gong", "gong1.ogg", 0},
    {eSound_Bongo4, "eSound_Bongo4", "hou.ogg", 0},
    {eSound_Bongo5, "eSound_Bongo5", "ping.ogg", 0},
    {eSound_Bongo6, "eSound_Bongo6", "pulm.ogg", 0},
    {eSound_Bongo7, "eSound_Bongo7", "puwump.ogg", 0},
    {eSound_Bongo8, "eSound_Bongo8", "sock.ogg", 0},
    {eSound_Tap, "eSound_Tap", "tap.ogg", 0},
    {eSound_LowDrum, "eSound_LowDrum", "thump.ogg", 0},
    {eSound_Angel, "eSound_Angel", "teachangelY.ogg", 0},
    {eSound_Testtube, "eSound_Testtube", "testtube.ogg", 0},
    {eSound_SparkleWeld, "eSound_SparkleWeld", "sparkleweld.ogg", 0},
    {eSound_Parrots, "eSound_Parrots", "parrots.ogg", 0},
    {eSound_FireWhoosh, "eSound_FireWhoosh", "whoosh.ogg", 0},
    {eSound_TearingBranches, "eSound_TearingBranches", "tearing.ogg", 0},
    {eSound_Scraping, "eSound_Scraping", "scraping.ogg", 0},
    {eSound_Eating, "eSound_Eating", "eating.ogg", 0},
    {eSound_Drinking, "eSound_Drinking", "drinking.ogg", 0},
    {eSound_Whistling, "eSound_Whistling", "whistling.ogg", 0},
    {eSound_Sweeping, "eSound_Sweeping", "sweeping.ogg", 0},
    {eSound_Crowds, "eSound_Crowds", "crowds.ogg", 0},
    {eSound_Chimes1, "eSound_Chimes1", "chimes1.ogg", 0},
    {eSound_Chimes2, "eSound_Chimes2", "chimes2.ogg", 0},
    {eSound_Giggles, "eSound_Giggles", "giggles.ogg", 0},
    {eSound_Digging1, "eSound_Digging1", "digging1.ogg", 0},
    {eSound_Digging2, "eSound_Digging2", "digging2.ogg", 0},
    {eSound_Carving1, "eSound_Carving1", "carving1.ogg", 0},
    {eSound_Carving2, "eSound_Carving2", "carving2.ogg", 0},
    {eSound_Belch, "eSound_Belch", "belch.ogg", 0},
    {eSound_Mumble, "eSound_Mumble", "crowd_mumble_01.ogg", 0},
    {eSound_Hicup, "eSound_Hicup", "hicup_01.ogg", 0},
    {eSound_Gong2, "eSound_Gong2", "gong2.ogg", 0},
    {eSound_Cooking, "eSound_Cooking", "cooking.ogg", 0},
    {eSound_ChimesLow2, "eSound_ChimesLow2", "chimeslow2.ogg", 0},
    {eSound_ChimesTiny2, "eSound_ChimesTiny2", "chimestiny2.ogg", 0},
    {eSound_ChimesMysterious, "eSound_ChimesMysterious", "chimesmysterious.ogg", 0},
    {eSound_Bees, "eSound_Bees", "bees.ogg", 0},
    {eSound_Lightning, "eSound_Lightning", "thunder1.ogg", 0},
    {eSound_Thunder, "eSound_Thunder", "thunder2.ogg", 0},
    {eSound_Masonry, "eSound_Masonry", "masonry_work.ogg", 0},
    {eSound_TwistedChimes, "eSound_TwistedChimes", "twisted_chimes1.ogg", 0},
    {eSound_Clamsnap, "eSound_Clamsnap", "giant_clam.ogg", 0},
    {eSound_BirdsLoop, "eSound_BirdsLoop", "birds_loop.ogg", 0},
    {eSound_BranchTear, "eSound_BranchTear", "branchTear.ogg", 0},
    {eSound_TribalDrums, "eSound_TribalDrums", "tribalDrums.ogg", 0},
    {eSound_Frogs, "eSound_Frogs", "frog.ogg", 0},
    {eSound_Flute1, "eSound_Flute1", "Flute1.ogg", 0},
    {eSound_Flute3, "eSound_Flute3", "Flute3.ogg", 0},
    {eSound_Flute5, "eSound_Flute5", "Flute5.ogg", 0},
    {eSound_Narrator_Intro_1, "eSound_Narrator_Intro_1", "intro1.ogg", 1},
    {eSound_Narrator_Intro_2, "eSound_Narrator_Intro_2", "intro2.ogg", 1},
    {eSound_Narrator_Intro_3, "eSound_Narrator_Intro_3", "intro3.ogg", 1},
    {eSound_Narrator_Intro_4, "eSound_Narrator_Intro_4", "intro4.ogg", 1},
    {eSound_Narrator_Intro_5, "eSound_Narrator_Intro_5", "intro5.ogg", 1},
    {eSound_Narrator_MidGame_1, "eSound_Narrator_MidGame_1", "midgame1.ogg", 1},
    {eSound_Narrator_MidGame_2, "eSound_Narrator_MidGame_2", "midgame2.ogg", 1},
    {eSound_Narrator_MidGame_3, "eSound_Narrator_MidGame_3", "midgame3.ogg", 1},
    {eSound_Narrator_MidGame_4, "eSound_Narrator_MidGame_4", "midgame4.ogg", 1},
    {eSound_Narrator_MidGame_5, "eSound_Narrator_MidGame_5", "midgame5.ogg", 1},
    {eSound_Narrator_End_1, "eSound_Narrator_End_1", "end1.ogg", 1},
    {eSound_Narrator_End_2, "eSound_Narrator_End_2", "end2.ogg", 1},
    {eSound_Narrator_End_3, "eSound_Narrator_End_3", "end3.ogg", 1},
    {eSound_Narrator_End_4, "eSound_Narrator_End_4", "end4.ogg", 1},
    {eSound_Narrator_End_5, "eSound_Narrator_End_5", "end5.ogg", 1},
};

// Guards the seam between the two kinds. Were one row missing above it, the index eSound_Flute5
// would land on the first narrator row, whose flag is 1, and the build would stop. Two ordinary
// rows swapped with each other would go unnoticed.
static_assert(kSoundTable[eSound_Narrator_Intro_1].streamed &&
              !kSoundTable[eSound_Flute5].streamed);

} // namespace

// The bank is made at the first call and shared by all callers, so its slots and levels are common
// to the whole program.
CSoundBank& GetSoundBank() {
    static CSoundBank soundBank;
    return soundBank;
}

// The row lies in a constant table, so the pointer stays good for the whole run and the caller
// frees nothing. Null answers an id outside the table.
const SoundRow* FindSoundRow(int32_t id) {
    if (id < 0 || id >= eSound_Count) return nullptr;
    return &kSoundTable[id];
}

CSoundBank::CSoundBank() = default;
CSoundBank::~CSoundBank() = default;

// Null covers negative ids too, among them the -1 that StopSound takes to mean all sounds; the
// callers test for it before using the slot.
CSoundBank::Slot* CSoundBank::SlotOf(int32_t id) {
    return id >= 0 && id < eSound_Count ? &slots_[id] : nullptr;
}

const CSoundBank::Slot* CSoundBank::SlotOf(int32_t id) const {
    return id >= 0 && id < eSound_Count ? &slots_[id] : nullptr;
}

void CSoundBank::PlaySoundEx(int32_t id, bool loop, float volume) {
    Slot* slot = SlotOf(id);
    if (!slot) return;
    // An ordinary sound that was never preloaded, or was unloaded since, stays silent here and its
    // slot keeps the old loop flag and level. A streamed one is made now and then stays in the
    // slot, so a second play uses the same object.
    if (!slot->sound) {
        // Only the narrator lines are made on demand; the others wait for PreloadSounds.
        if (!kSoundTable[id].streamed) return;
        slot->sound = std::make_unique<mwkSoundFx>(kSoundTable[id].file);
    }
    mwkSoundFx* sound = slot->sound.get();
    // With volume 0.5 and master_ 0.8 the engine gets 0.4, while the slot keeps 0.5.
    const float engineVolume = volume * master_;
    // An idle sound takes its level before it starts, so the first moments are not loud.
    if (!sound->IsPlaying()) sound->SetVolume(engineVolume);
    PlaySoundFx(sound, loop);
    // For a sound that was already playing this is the one place where the new level is set; for
    // an idle one it repeats the level after the start.
    sound->SetVolume(engineVolume);
    slot->loop = loop ? 1 : 0;
    // The level is kept without master_. Had 0.4 been stored in the example above, the next pass
    // through SetSoundVolume would multiply again and give 0.32.
    slot->volume = volume;
}

void CSoundBank::StopSound(int32_t id) {
    // This has to come before SlotOf, which answers null for -1. Stopping keeps the objects, so
    // the sounds can be played again without another preload.
    if (id == -1) {
        for (Slot& slot : slots_)
            if (slot.sound) slot.sound->Stop();
        return;
    }
    Slot* slot = SlotOf(id);
    // The slot's loop flag is not cleared by a stop, so GetSlotLoop goes on telling how the sound
    // was last started.
    if (slot && slot->sound) slot->sound->Stop();
}

void CSoundBank::SetSoundVolume(int32_t id, float volume) {
    Slot* slot = SlotOf(id);
    // Without a sound object the level is not remembered either: setting a narrator line's volume
    // before its first play has no effect, and PlaySoundEx brings its own.
    if (!slot || !slot->sound) return;
    slot->sound->SetVolume(volume * master_);
    slot->volume = volume;
}

void CSoundBank::SilenceAllButBongos() {
    // Both ends of the range are spared, so the five ids from eSound_Bongo4 to eSound_Bongo8 must
    // stay together: an id put between them would be spared too. eSound_BongoHollow and
    // eSound_BongoFlick lie outside it. Sounds that are playing run on at level 0 and are not
    // stopped.
    for (int32_t id = 0; id < eSound_Count; ++id)
        if (id < eSound_Bongo4 || id > eSound_Bongo8) SetSoundVolume(id, 0.0f);
}

void CSoundBank::RestoreSoundVolumes() {
    // Each slot's own level goes back in, so the stored value stays the same and only the engine's
    // level is worked out anew with the present master_.
    for (int32_t id = 0; id < eSound_Count; ++id)
        SetSoundVolume(id, slots_[id].volume);
}

void CSoundBank::UnloadSound(int32_t id) {
    Slot* slot = SlotOf(id);
    if (!slot || !slot->sound) return;
    // The sound is stopped while its object still exists. Afterwards a streamed sound is made
    // again by its next play, while an ordinary one needs PreloadSounds first. The slot's loop
    // flag and level outlive the object.
    slot->sound->Stop();
    slot->sound.reset();
}

bool CSoundBank::IsSoundPlaying(int32_t id) const {
    const Slot* slot = SlotOf(id);
    // False covers a bad id and a sound not made yet as well as one that is idle, so it does not
    // tell whether the sound could be played.
    return slot && slot->sound && slot->sound->IsPlaying();
}

void CSoundBank::PreloadSounds() {
    // Slots that already hold a sound are passed over, so a repeated call neither interrupts what
    // is playing nor loads a file twice; it fills just the gaps left by UnloadSound or
    // UnloadAllSounds.
    for (int32_t id = 0; id < eSound_Count; ++id)
        if (!kSoundTable[id].streamed && !slots_[id].sound)
            slots_[id].sound = std::make_unique<mwkSoundFx>(kSoundTable[id].file);
}

void CSoundBank::UnloadAllSounds() {
    // All sounds are stopped before the first is destroyed. The streamed ones go as well, and
    // PreloadSounds does not bring those back; their next play does.
    StopSound(-1);
    for (Slot& slot : slots_)
        slot.sound.reset();
}

// The bank keeps ownership: the pointer is good until the sound is unloaded and must not be
// deleted. A volume set directly on it bypasses the slot, so GetSlotVolume would not show it.
mwkSoundFx* CSoundBank::GetSoundFx(int32_t id) const {
    const Slot* slot = SlotOf(id);
    return slot ? slot->sound.get() : nullptr;
}

// Tells what the last effective PlaySoundEx asked for, not whether the sound is running now;
// IsSoundPlaying answers that.
bool CSoundBank::GetSlotLoop(int32_t id) const {
    const Slot* slot = SlotOf(id);
    return slot && slot->loop;
}

// The level is the one before master_, so it can be handed straight back to SetSoundVolume or
// PlaySoundEx. A bad id gives 0, which looks the same as a silenced sound.
float CSoundBank::GetSlotVolume(int32_t id) const {
    const Slot* slot = SlotOf(id);
    return slot ? slot->volume : 0.0f;
}
