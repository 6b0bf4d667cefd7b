// What the game core asks of the layers above it: the island's camera and weather, the
// villagers, the puzzles, trophies and tips, and the message box. Each is a small interface
// whose default does nothing (and answers no, zero or the first button); the program installs
// the real ones at start-up, before the game state record is created.
#pragma once

#include <cstdint>

class CTutorialCrew;
class mwkScene;

class CWorldServices {
public:
    virtual ~CWorldServices() = default;
    virtual void SetCameraPosition(int32_t /*x*/, int32_t /*y*/) {}
    virtual void ResetCamera() {}
    virtual void SetWeather(int32_t /*type*/, int32_t /*argument*/) {}
};

class CVillagerServices {
public:
    virtual ~CVillagerServices() = default;
    virtual void ResetAll() {}
    // The villagers as the tutorial's crew check sees them; nobody by default.
    virtual CTutorialCrew& GetTutorialCrew();
};

class CProgressionServices {
public:
    virtual ~CProgressionServices() = default;
    virtual void AddAchievementProgress(int32_t /*achievementId*/, int32_t /*amount*/) {}
    virtual int32_t QueueTip(int32_t /*tipId*/, int32_t /*ownerSceneId*/, bool /*force*/) {
        return 0;
    }
    virtual void SkipTutorialTips(bool /*all*/) {}
    virtual bool IsPuzzleComplete(int32_t /*puzzleId*/) { return false; }
};

// A dialog's answer when it closed without a button (the window closed, or the game moved to
// another screen): neither the first button nor the second.
constexpr int32_t kDialogNoAnswer = -2;

class CDialogServices {
public:
    virtual ~CDialogServices() = default;
    // A message box of one text with its buttons (0 OK, 1 OK and Cancel, 2 Yes and No), run
    // modally over the parent: 0 for the first button, -1 for the second, kDialogNoAnswer when
    // it closed without either.
    virtual int32_t RunMessageBox(int32_t /*textId*/, int32_t /*frameStyle*/, int32_t /*buttons*/,
                                  mwkScene* /*parent*/, bool /*live*/) {
        return 0;
    }
};

// The installed services; null puts the default back.
CWorldServices& GetWorldServices();
CVillagerServices& GetVillagerServices();
CProgressionServices& GetProgressionServices();
CDialogServices& GetDialogServices();
void SetWorldServices(CWorldServices* services);
void SetVillagerServices(CVillagerServices* services);
void SetProgressionServices(CProgressionServices* services);
void SetDialogServices(CDialogServices* services);
