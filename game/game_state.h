// The game state record: the current tribe's whole saved game, the five tribe profiles, the
// settings and the run-time fields. It is also the engine's configuration object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_config.h"
#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"

class mwkScene;

constexpr int kGameSlotCount = 5;     // games in slots 1..5
constexpr int kBackupSlotOffset = 20; // slot k's backup is slot k + 20
constexpr int kAutosaveSeconds = 600;

class CGameState : public mwkConfig {
public:
    CGameState();
    ~CGameState() override;

    const char* GetWindowTitle() override { return "Quillory - The Ylvarin"; }
    const char* GetSaveNamePrefix() override { return "Quillory - The Ylvarin"; }
    int GetScreenWidth() override { return 800; }
    int GetScreenHeight() override { return 600; }
    int GetColorDepth() override { return 32; }
    int GetSceneId() override { return sceneId; }
    bool IsWindowed() override { return profiles.fullScreen == 0; }
    // Slot 0 the profiles, any other a game. The file is checked whole, every block included,
    // before anything in memory changes: a refused file leaves the record and the managers as
    // they were. A tribe's file that is there but refused is logged with what refused it, and
    // its backup (slot + 20) is loaded in its place when the backup passes the checks, so a
    // damaged file does not lose the tribe.
    bool LoadSlot(int slot) override;
    // Only what this run read or made is written: the profiles once they were read or made
    // by RefreshPlayerList, a game slot once a game was loaded or started (ResetGame). Until
    // then the record holds only its defaults, and a close that early must not write them over
    // the player's files. A game slot whose load failed since the last ResetGame is never
    // written either (nor its backup). A refused file is never written over: it is kept aside
    // under a name of its own first, and the slot is not written when that fails.
    bool SaveSlot(int slot) override;

    void SetScene(int id) { sceneId = id; }

    // The profiles, then the current slot and its backup; the answer covers the first two.
    bool SaveGame();
    // Every 600 calendar seconds, SaveGame.
    void AutosaveTick();
    void DeleteSlotFile(int slot);
    void ResetGame();
    void ResetSettings();
    void ResetProfiles();
    // Loads the current tribe's game, else the first used slot that loads; true when no tribe
    // could be loaded and a new one is needed.
    bool ChoosePlayer();
    bool RefreshPlayerList();
    void NewTribeSameName();
    // A fresh game for a new tribe called name in profile row (0..4), which becomes current,
    // all kept at once (SaveGame's answer). A paused speed becomes normal first, or the new
    // tribe's clock would start stopped.
    bool MakeNewTribe(int row, const char* name);
    void StartNewTribe(mwkScene* parent, bool skipTutorial);
    int GetProgressStage();
    bool IsLowTide();
    int GetHoursPlayed();
    void SetSkipIntroFlag(bool on) { skipIntroFlag = on ? 1 : 0; }

    // The run-time fields of the tribe (the payload is its saved file).
    std::string Dump() const;

    // Whether a game slot's load failed since the last ResetGame.
    bool HasFailedLoad(int slot) const;

    GameSavePayload payload;
    PlayerProfiles profiles;

    // Run-time fields, not saved.
    int32_t pendingClothesVillager = -1;
    int32_t pendingClothesConfirmation = -1;
    uint8_t replayingOfflineWork = 0;
    int32_t sceneId = 2;
    int32_t selectedVillager = -1;
    int32_t previousSelectedVillager = -1;
    int32_t nextSettleTime = 0;
    int32_t nextAutosaveTime = 0; // calendar seconds
    uint8_t skipIntroFlag = 0;

private:
    // A tribe's files that were refused: each is kept aside before its slot is written.
    struct Refused {
        bool game = false;
        bool backup = false;
        bool logged = false; // logged once per run, however often the slot is read
    };

    bool LoadProfilesSlot();
    bool LoadGameSlot(int slot);
    bool TakeGame(int slot, const GameSavePayload& taken, const mwkSaveHeader& header);
    bool* RefusedMark(int slot); // the mark of a game slot's or backup's file, else null
    bool KeepRefusedAside(int slot);
    void MarkLoadFailed(int slot);

    bool loadFailed_[kGameSlotCount + 1] = {};
    Refused refused_[kGameSlotCount + 1];
    bool profilesTaken_ = false; // the profiles were read or made in this run
    bool gameTaken_ = false;     // a game was loaded or started in this run
};

// The record, created on first use. CreateGameState is the same call, made first of all by the
// program entry; DestroyGameState deletes it (a second call does nothing).
CGameState* GetGameState();
CGameState* CreateGameState();
void DestroyGameState();
// The record when it exists, without creating it.
CGameState* GetGameStateIfCreated();

void SetScene(int id);

// The villagers as the tutorial's crew check sees them: slots 0..149, visitors left out.
class CTutorialCrew {
public:
    static constexpr int kSlotCount = 150;
    virtual ~CTutorialCrew() = default;
    virtual bool IsActive(int slot) = 0;
    virtual bool IsChild(int slot) = 0;
    virtual bool IsPregnant(int slot) = 0;
    virtual bool IsMale(int slot) = 0;
    virtual void Leave(int slot) = 0;
    // Spawns a villager with no family at a random free point of the 200 x 200 area at
    // (1200, 1100); gender 0 male, 1 female; age in age-minutes.
    virtual void Spawn(int skillIndex, int skillValue, int gender, int age) = 0;
};

// The tutorial needs at least one man, one woman and one child.
bool TutorialCrewNeedsChange(CTutorialCrew& crew);
// Replaces villagers, at most one per slot, until the crew has all three (random draws: age,
// then skill index and value for an adult older than 460 minutes, then a child's gender).
void ChangeTutorialCrew(CTutorialCrew& crew);
