// The engine's configuration base: settings file, data folders, saved files, clock origin and
// the random generator. The game's state record is the one configuration object.
#pragma once

#include <cstdint>

// Every path comes back in one shared buffer of this many characters, which the next path
// request overwrites: use a path at once. A path that would not fit comes back empty.
constexpr int kPathBufferSize = 510;

class mwkConfig {
public:
    mwkConfig();
    virtual ~mwkConfig();
    mwkConfig(const mwkConfig&) = delete;
    mwkConfig& operator=(const mwkConfig&) = delete;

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

    bool IsProbed() const { return probed_ != 0; }
    bool UsesParentFolder() const { return useParentFolder_ != 0; }

protected:
    uint8_t probed_ = 0;
    uint8_t useParentFolder_ = 0;

private:
    const char* DataPath(const char* folder, const char* fileName, bool isAsset);
};

// The one configuration object, or null before the game state record exists.
mwkConfig* GetConfig();
// Empties the shared path buffer, as a fresh process has it.
void ClearPathBuffer();

// The executable's folder with its trailing '/', cut to fit size (always terminated).
void GetExeFolder(char* out, int size);

// Settings from fileName beside the executable, section "mwk". A missing file or key gives the
// default, and so does a folder + file name longer than 254 characters.
int ReadIniInt(const char* key, int defaultValue, const char* fileName);
void ReadIniString(char* out, int size, const char* key, const char* defaultValue,
                   const char* fileName);

// Parses settings text (pure): the value of key in section, both case-insensitive. False when
// the key is missing.
bool FindIniValue(const char* text, int length, const char* section, const char* key, char* out,
                  int size);

// name in the user's folder (created when missing), or beside the executable when
// useExecutableFolder is set or the user's folder cannot be made. In the shared path buffer.
const char* GetUserFilePath(const char* name, bool useExecutableFolder);
