// The configuration object of tests: fixed answers that a test may change, and optional folders
// for pictures and data files (empty: the engine's own data folders).
#pragma once

#include <string>

#include "engine/mwk_config.h"

namespace testsupport {

// Answers the engine's configuration calls from public fields, so a test sets up a case by
// assigning a field before the call is made. Screen size is fixed at 800 by 600, and both slot
// calls report failure. A picture or asset path comes from the base class while its folder field
// is empty; otherwise it is built in one buffer that both lookups share, so copy a path before
// asking for another.
class TestConfig : public mwkConfig {
public:
    const char* GetImagePath(const char* fileName) override {
        return imagesFolder.empty() ? mwkConfig::GetImagePath(fileName)
                                    : InFolder(imagesFolder, fileName);
    }
    const char* GetAssetPath(const char* fileName) override {
        return assetsFolder.empty() ? mwkConfig::GetAssetPath(fileName)
                                    : InFolder(assetsFolder, fileName);
    }
    const char* GetWindowTitle() override { return title.c_str(); }
    const char* GetSaveNamePrefix() override { return savePrefix.c_str(); }
    int GetScreenWidth() override { return 800; }
    int GetScreenHeight() override { return 600; }
    int GetColorDepth() override { return colorDepth; }
    int GetSceneId() override { return sceneId; }
    bool IsWindowed() override { return windowed; }
    bool LoadSlot(int) override { return false; }
    bool SaveSlot(int) override { return false; }

    std::string title = "test";
    std::string savePrefix = "test";
    int colorDepth = 16;
    int sceneId = 0;
    bool windowed = true;
    std::string imagesFolder;
    std::string assetsFolder;

private:
    // A null fileName counts as an empty name: folder "a" then gives "a/".
    const char* InFolder(const std::string& folder, const char* fileName) {
        path_ = folder + "/" + (fileName ? fileName : "");
        return path_.c_str();
    }
    std::string path_;
};

} // namespace testsupport
