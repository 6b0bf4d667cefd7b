// The engine's configuration base: settings file, data folders, saved files, clock origin and
// the random generator. The game's state record is the one configuration object.
#pragma once

#include <cstdint>

class mwkConfig {
public:
    mwkConfig();
    virtual ~mwkConfig();

    virtual const char* GetImagePath(const char* fileName);
    virtual const char* GetSoundPath(const char* fileName);
    virtual const char* GetAssetPath(const char* fileName);
    virtual const char* GetSavePath(int slot);
    virtual const char* GetWindowTitle() = 0;
    virtual const char* GetSaveNamePrefix() = 0;
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    virtual int GetColorDepth() = 0;
    virtual int GetSceneId() = 0;
    virtual int GetFrameRate() { return 30; }
    virtual bool IsWindowed() = 0;
    virtual bool LoadSlot(int slot) = 0;
    virtual bool SaveSlot(int slot) = 0;

protected:
    uint8_t probed_ = 0;
    uint8_t useParentFolder_ = 0;
};

// The one configuration object, or null before the game state record exists.
mwkConfig* GetConfig();

int ReadIniInt(const char* key, int defaultValue, const char* fileName);
void ReadIniString(char* out, int size, const char* key, const char* defaultValue,
                   const char* fileName);
