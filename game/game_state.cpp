#include "game/game_state.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_dump.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_string_utils.h"
#include "engine/mwk_time.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/music_player.h"
#include "game/saved_game_table.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"

namespace {

CGameState* gGameState = nullptr;

// Copies a name into a fixed field, cut to fit and always terminated.
void CopyName(char* out, size_t size, const char* text) {
    size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    std::memset(out + n, 0, size - n);
}

// A backup slot shares its game's failed-load mark.
int GameSlotOf(int slot) {
    if (slot >= 1 && slot <= kGameSlotCount) return slot;
    if (slot > kBackupSlotOffset && slot <= kBackupSlotOffset + kGameSlotCount)
        return slot - kBackupSlotOffset;
    return 0;
}

} // namespace

CGameState::CGameState() {
    gGameState = this;
    sceneId = 2;
    GetWorldServices().SetCameraPosition(500, 500);
    selectedVillager = -1;
    nextAutosaveTime = GetTimeSecondsPlus(kAutosaveSeconds);
    ResetSettings();
    if (!LoadSlot(0)) ResetProfiles();
}

CGameState::~CGameState() {
    if (gGameState == this) gGameState = nullptr;
}

CGameState* GetGameState() {
    if (!gGameState) new CGameState();
    return gGameState;
}
CGameState* CreateGameState() {
    return GetGameState();
}
void DestroyGameState() {
    delete gGameState;
}
CGameState* GetGameStateIfCreated() {
    return gGameState;
}

void SetScene(int id) {
    GetGameState()->SetScene(id);
}

void ResetGameClock() {
    CGameState* state = GetGameStateIfCreated();
    GetGameClock().Reset(state ? state->payload.timeScale : kTimeScaleNormal);
}

bool CGameState::HasFailedLoad(int slot) const {
    int game = GameSlotOf(slot);
    return game != 0 && loadFailed_[game];
}

void CGameState::MarkLoadFailed(int slot) {
    int game = GameSlotOf(slot);
    if (game != 0) loadFailed_[game] = true;
}

bool CGameState::LoadSlot(int slot) {
    return slot == 0 ? LoadProfilesSlot() : LoadGameSlot(slot);
}

bool CGameState::LoadProfilesSlot() {
    std::vector<uint8_t> bytes;
    mwkSaveHeader header;
    if (!ReadSaveFileUnapplied(0, kPlayerProfilesSize, bytes, &header)) return false;
    PlayerProfiles scratch;
    DecodeProfiles(bytes.data(), scratch);
    if (!CheckProfiles(scratch)) return false;
    SetSaveHeader(header);
    profiles = scratch;
    profilesTaken_ = true;
    if (ReadIniInt("ForceFullScreen", 0, "mwk.ini") != 0)
        profiles.fullScreen = 1;
    else if (ReadIniInt("ForceWindowed", 0, "mwk.ini") != 0)
        profiles.fullScreen = 0;
    return true;
}

namespace {

// Reads a game file and checks it whole into game; on failure why says what refused it, and
// stays empty when there is no file.
bool ReadCheckedGame(int slot, GameSavePayload& game, mwkSaveHeader& header, std::string& why) {
    std::vector<uint8_t> bytes;
    std::string refusal;
    if (!ReadSaveFileUnapplied(slot, kGameSavePayloadSize, bytes, &header, &refusal)) {
        why = refusal.empty() ? std::string() : "its header: " + refusal;
        return false;
    }
    DecodePayload(bytes.data(), game);
    const char* block = "";
    if (!CheckSavedGame(game, &block)) {
        why = std::string("its block \"") + block + "\"";
        return false;
    }
    return true;
}

} // namespace

bool CGameState::LoadGameSlot(int slot) {
    auto scratch = std::make_unique<GameSavePayload>(); // 94 KB: not on the stack
    mwkSaveHeader header;
    std::string why;
    if (ReadCheckedGame(slot, *scratch, header, why)) return TakeGame(slot, *scratch, header);
    const int game = GameSlotOf(slot);
    if (why.empty() || game != slot) { // no file: a free slot; a backup is read as it stands
        MarkLoadFailed(slot);
        return false;
    }
    // Kept for the player, and the tribe goes on from its backup when that one is whole.
    Refused& refused = refused_[game];
    refused.game = true;
    const int backup = slot + kBackupSlotOffset;
    std::string backupWhy;
    const bool backupTaken = ReadCheckedGame(backup, *scratch, header, backupWhy);
    if (!backupTaken && !backupWhy.empty()) refused.backup = true;
    if (!refused.logged) {
        refused.logged = true;
        LogMessage(GetLog(), "Saved game slot %d refused by %s", slot, why.c_str());
        if (backupTaken)
            LogMessage(GetLog(), "Saved game slot %d: its backup, slot %d, loaded instead", slot,
                       backup);
        else if (refused.backup)
            LogMessage(GetLog(), "Saved game slot %d: its backup, slot %d, refused by %s", slot,
                       backup, backupWhy.c_str());
    }
    if (backupTaken) return TakeGame(slot, *scratch, header);
    MarkLoadFailed(slot);
    return false;
}

bool CGameState::TakeGame(int slot, const GameSavePayload& taken, const mwkSaveHeader& header) {
    SetSaveHeader(header); // the file's clock origin becomes the program's
    payload = taken;
    const char* block = "";
    if (!GetSavedGameTable().LoadAll(payload, &block)) {
        LogMessage(GetLog(), "Saved game slot %d refused by its block \"%s\" while loading", slot,
                   block);
        MarkLoadFailed(slot);
        return false;
    }
    pendingClothesVillager = -1;
    pendingClothesConfirmation = -1;
    if (int game = GameSlotOf(slot)) loadFailed_[game] = false;
    gameTaken_ = true;
    return true;
}

bool* CGameState::RefusedMark(int slot) {
    const int game = GameSlotOf(slot);
    if (game == 0) return nullptr;
    return slot == game ? &refused_[game].game : &refused_[game].backup;
}

bool CGameState::KeepRefusedAside(int slot) {
    bool* waiting = RefusedMark(slot);
    if (!waiting || !*waiting) return true;
    const std::string kept = KeepSaveFileAside(slot);
    if (kept.empty()) {
        LogMessage(GetLog(), "Saved game slot %d not written: its refused file could not be kept",
                   slot);
        return false;
    }
    LogMessage(GetLog(), "Saved game slot %d: the refused file is kept as %s", slot, kept.c_str());
    *waiting = false;
    Refused& refused = refused_[GameSlotOf(slot)];
    refused.logged = refused.game || refused.backup; // a file refused later is reported again
    return true;
}

bool CGameState::SaveSlot(int slot) {
    if (slot == 0) {
        if (!profilesTaken_) return false;
        uint8_t bytes[kPlayerProfilesSize];
        EncodeProfiles(profiles, bytes);
        return WriteSaveFile(bytes, kPlayerProfilesSize, 0);
    }
    if (!gameTaken_ || HasFailedLoad(slot) || !KeepRefusedAside(slot)) return false;
    GetSavedGameTable().SaveAll(payload);
    std::vector<uint8_t> bytes(kGameSavePayloadSize);
    EncodePayload(payload, bytes.data());
    return WriteSaveFile(bytes.data(), kGameSavePayloadSize, slot);
}

bool CGameState::SaveGame() {
    bool saved = SaveSlot(0);
    int current = profiles.currentSlot;
    if (current == 0) return saved;
    saved = SaveSlot(current) && saved;
    SaveSlot(current + kBackupSlotOffset);
    return saved;
}

void CGameState::AutosaveTick() {
    int32_t now = GetTimeSeconds();
    // Compared as a difference, so the check survives the calendar's 32-bit wrap.
    if (static_cast<int32_t>(static_cast<uint32_t>(now) -
                             static_cast<uint32_t>(nextAutosaveTime)) <= 0)
        return;
    nextAutosaveTime = static_cast<int32_t>(static_cast<uint32_t>(now) + kAutosaveSeconds);
    SaveGame();
}

void CGameState::DeleteSlotFile(int slot) {
    DeleteSaveFile(slot);
    // The player let it go: nothing is left to keep.
    if (bool* waiting = RefusedMark(slot)) *waiting = false;
}

void CGameState::ResetGame() {
    // A new tribe's record starts fresh, so nothing of the tribe before it is written with it
    // (the villagers' places after the end marker are not written by their save); the settings
    // and the last upkeep time stay.
    auto fresh = std::make_unique<GameSavePayload>();
    std::memcpy(fresh->musicTracks, payload.musicTracks, sizeof(fresh->musicTracks));
    std::memcpy(fresh->musicPadding, payload.musicPadding, sizeof(fresh->musicPadding));
    fresh->soundVolume = payload.soundVolume;
    fresh->musicVolume = payload.musicVolume;
    fresh->voiceVolume = payload.voiceVolume;
    fresh->difficulty = payload.difficulty;
    fresh->timeScale = payload.timeScale;
    fresh->lastUpkeepTime = payload.lastUpkeepTime;
    payload = *fresh;
    GetSavedGameTable().ResetAll();
    payload.version = kPayloadVersion;
    GetWorldServices().ResetCamera();
    GetWorldServices().SetCameraPosition(850, 500);
    replayingOfflineWork = 0;
    pendingClothesVillager = -1;
    GetVillagerServices().ResetAll();
    std::memset(payload.reserved, 0, sizeof(payload.reserved));

    int now = GetElapsedRealSeconds();
    payload.nextEventTime = TimePlus(now, 900);
    payload.upkeepMinuteStamp = now;
    payload.berries = 1000;
    payload.rarePieceVisitTime = 0;
    payload.hummingbirdVisitTime = 0;

    if (payload.difficulty == 0)
        AdjustFood(300);
    else if (payload.difficulty == 2)
        AdjustFood(-99);

    // A new game may be written anywhere, also over a file that failed to load.
    for (bool& failed : loadFailed_)
        failed = false;
    gameTaken_ = true;
}

std::string CGameState::Dump() const {
    mwkDump d;
    d.Field("pendingClothesVillager", pendingClothesVillager);
    d.Field("pendingClothesConfirmation", pendingClothesConfirmation);
    d.Field("replayingOfflineWork", replayingOfflineWork);
    d.Field("selectedVillager", selectedVillager);
    d.Field("previousSelectedVillager", previousSelectedVillager);
    d.Field("nextSettleTime", nextSettleTime).Field("nextAutosaveTime", nextAutosaveTime);
    d.Field("loadFailed", loadFailed_).Field("gameTaken", gameTaken_);
    return d.Text();
}

void CGameState::ResetSettings() {
    for (uint8_t& track : payload.musicTracks)
        track = 1;
    payload.soundVolume = 0.5f;
    payload.musicVolume = 0.5f;
    payload.voiceVolume = 1.0f;
    payload.difficulty = 1;
    payload.timeScale = kTimeScaleNormal;
}

void CGameState::ResetProfiles() {
    profiles.currentSlot = 0;
    profiles.previousSlot = 0;
    profiles.fullScreen = (ReadIniInt("FullScreen", 0, "mwk.ini") != 0 ||
                           ReadIniInt("ForceFullScreen", 0, "mwk.ini") != 0)
                              ? 1
                              : 0;
    profiles.reservedByte = 1;
    std::memset(profiles.names, 0, sizeof(profiles.names));
    std::memset(profiles.used, 0, sizeof(profiles.used));
    profiles.needsNewTribe = 0;
    profiles.version = kPayloadVersion;
    profiles.creationTime = profiles.firstPlayTime = GetTimeSeconds();
}

bool CGameState::RefreshPlayerList() {
    ResetGame();
    if (!LoadSlot(0)) {
        ResetProfiles();
        for (auto& name : profiles.names)
            CopyName(name, sizeof(name), GetText(eNewPlayer));
        profilesTaken_ = true;
        SaveSlot(0);
    }
    for (int k = 1; k <= kGameSlotCount; ++k) {
        char* name = profiles.names[k - 1];
        if (LoadSlot(k)) {
            CopyName(name, profiles::kNameSize, payload.tribeName);
            profiles.used[k - 1] = 1;
        } else {
            CopyName(name, profiles::kNameSize, GetText(eNewPlayer));
            profiles.used[k - 1] = 0;
        }
    }
    return ChoosePlayer();
}

bool CGameState::ChoosePlayer() {
    ResetGame();
    profiles.needsNewTribe = 0;
    const int current = profiles.currentSlot;
    if (current != 0 && LoadSlot(current)) return false;
    // Fall back to the first used slot whose game loads; a slot that does not load is never
    // made current, so nothing writes over it.
    for (int k = 1; k <= kGameSlotCount; ++k) {
        if (!profiles.used[k - 1] || k == current) continue;
        GetWorldServices().SetCameraPosition(400, 500);
        if (LoadSlot(k)) {
            profiles.currentSlot = k;
            return false;
        }
    }
    ResetGame();
    ResetSettings();
    profiles.currentSlot = 0;
    profiles.needsNewTribe = 1;
    return true;
}

void CGameState::NewTribeSameName() {
    GetMusicPlayer().PlayTrack(0); // the menu music
    char name[payload::kTribeNameSize];
    std::memcpy(name, payload.tribeName, sizeof(name));
    ResetGame();
    std::memcpy(payload.tribeName, name, sizeof(name));
    SaveGame();
}

bool CGameState::MakeNewTribe(int row, const char* name) {
    if (payload.timeScale >= kTimeScalePause) payload.timeScale = kTimeScaleNormal;
    ResetGame();
    CopyStringN(payload.tribeName, name, payload::kTribeNameSize - 1);
    CopyStringN(profiles.names[row], payload.tribeName, profiles::kNameSize - 1);
    profiles.used[row] = 1;
    profiles.currentSlot = row + 1;
    return SaveGame();
}

void CGameState::StartNewTribe(mwkScene* parent, bool skipTutorial) {
    GetStatistics().SetStartTime(GetElapsedRealSeconds());
    GetWorldServices().SetWeather(3, 0);
    CDialogServices& dialogs = GetDialogServices();
    // Only a Yes starts the tutorial; a box closed without an answer counts as No.
    if (skipTutorial ||
        (skipIntroFlag && dialogs.RunMessageBox(eString_AskNeedHelp, 0, 2, parent, false) != 0)) {
        GetSoundBank().PlaySound(eSound_Bongo4);
        GetProgressionServices().SkipTutorialTips(false);
        return;
    }
    GetSoundBank().PlaySound(eSound_Bongo5);
    CTutorialCrew& crew = GetVillagerServices().GetTutorialCrew();
    if (!TutorialCrewNeedsChange(crew)) return;
    dialogs.RunMessageBox(eString_ChiefChangesBoatPeeps, 0, 0, parent, false);
    ChangeTutorialCrew(crew);
}

int CGameState::GetProgressStage() {
    static const PuzzleId kStagePuzzles[] = {ePuzzleStreamRestored, ePuzzleBranchPruned,
                                             ePuzzlePurifyTree, ePuzzleDecorateTree,
                                             ePuzzleHonorTree};
    int stage = 0;
    for (PuzzleId id : kStagePuzzles)
        if (GetProgressionServices().IsPuzzleComplete(id)) ++stage;
    return stage;
}

bool CGameState::IsLowTide() {
    return (GetElapsedRealSeconds() / 60 / 60) % 2 == 1;
}

int CGameState::GetHoursPlayed() {
    uint32_t seconds = static_cast<uint32_t>(GetElapsedRealSeconds()) -
                       static_cast<uint32_t>(GetStatistics().game_starttime);
    return static_cast<int>(seconds / 3600u);
}

namespace {

struct CrewCounts {
    int children = 0;
    int pregnant = 0;
    int women = 0; // not pregnant
    int men = 0;
};

CrewCounts CountCrew(CTutorialCrew& crew) {
    CrewCounts c;
    for (int slot = 0; slot < CTutorialCrew::kSlotCount; ++slot) {
        if (!crew.IsActive(slot)) continue;
        if (crew.IsChild(slot))
            ++c.children;
        else if (crew.IsPregnant(slot))
            ++c.pregnant;
        else if (crew.IsMale(slot))
            ++c.men;
        else
            ++c.women;
    }
    return c;
}

} // namespace

bool TutorialCrewNeedsChange(CTutorialCrew& crew) {
    CrewCounts c = CountCrew(crew);
    return c.children == 0 || c.pregnant + c.women == 0 || c.men == 0;
}

void ChangeTutorialCrew(CTutorialCrew& crew) {
    CrewCounts c = CountCrew(crew);
    enum class Kind { None, Child, Man, Woman };
    for (int slot = 0; slot < CTutorialCrew::kSlotCount; ++slot) {
        if (!crew.IsActive(slot)) continue;
        const bool noChild = c.children == 0;
        const bool noWoman = c.pregnant + c.women == 0;
        const bool noMan = c.men == 0;
        Kind replacement = Kind::None;
        int age = 0;
        if (crew.IsChild(slot)) {
            if (c.children > 1 && (noWoman || noMan)) {
                crew.Leave(slot);
                --c.children;
                age = 280 + Random(280);
                replacement = noWoman ? Kind::Woman : Kind::Man;
            }
        } else if (!crew.IsPregnant(slot) && crew.IsMale(slot)) {
            if (c.men > 1 && (noChild || noWoman)) {
                crew.Leave(slot);
                --c.men;
                if (noChild) {
                    age = 120 + Random(140);
                    replacement = Kind::Child;
                } else {
                    age = 280 + Random(280);
                    replacement = Kind::Woman;
                }
            }
        } else {
            const bool pregnant = crew.IsPregnant(slot);
            const bool onlyPregnant = pregnant && c.pregnant == 1;
            if (c.pregnant + c.women > 1 && (noChild || noMan) && !onlyPregnant) {
                crew.Leave(slot);
                --(pregnant ? c.pregnant : c.women);
                if (noChild) {
                    age = 120 + Random(140);
                    replacement = Kind::Child;
                } else {
                    age = 280 + Random(280);
                    replacement = Kind::Man;
                }
            }
        }
        if (replacement == Kind::None) continue;
        int skillIndex = -1;
        int skillValue = 0;
        if (age > 460) {
            skillIndex = Random(5);
            skillValue = Random(age / 20);
        }
        int gender = replacement == Kind::Man ? 0 : 1;
        if (replacement == Kind::Child) gender = Random(2);
        crew.Spawn(skillIndex, skillValue, gender, age);
        if (replacement == Kind::Child)
            ++c.children;
        else if (replacement == Kind::Man)
            ++c.men;
        else
            ++c.women;
    }
}
