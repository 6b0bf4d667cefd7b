// Temporary: the configuration registry only, until settings and saved files land.
#include "engine/mwk_config.h"

namespace {
mwkConfig* gConfig = nullptr;
}

mwkConfig::mwkConfig() { gConfig = this; }
mwkConfig::~mwkConfig() {
    if (gConfig == this) gConfig = nullptr;
}
const char* mwkConfig::GetImagePath(const char* fileName) { return fileName; }
const char* mwkConfig::GetSoundPath(const char* fileName) { return fileName; }
const char* mwkConfig::GetAssetPath(const char* fileName) { return fileName; }
const char* mwkConfig::GetSavePath(int) { return ""; }

mwkConfig* GetConfig() { return gConfig; }

int ReadIniInt(const char*, int defaultValue, const char*) { return defaultValue; }
void ReadIniString(char* out, int size, const char*, const char* defaultValue, const char*) {
    if (size <= 0) return;
    int i = 0;
    for (; i < size - 1 && defaultValue[i]; ++i) out[i] = defaultValue[i];
    out[i] = '\0';
}
