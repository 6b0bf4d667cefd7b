// Where the program's files live.
#pragma once

#include <string>

namespace plat {

// The folder holding the running executable, with a trailing '/'.
std::string ExecutableDir();
// The executable's file name up to its first dot.
std::string ExecutableStem();
// $XDG_DATA_HOME/MWK/<stem>/ (empty or relative XDG_DATA_HOME counts as unset, then
// ~/.local/share), with a trailing '/'. Created on demand by EnsureUserDir.
std::string UserDir();
// Makes the user's folder when missing; answers whether files can be made in it, with the
// reason (when asked) when they cannot.
bool EnsureUserDir(std::string* why = nullptr);

// Overrides for tests and the headless driver; an empty string restores the default.
void SetExecutableDirOverride(const std::string& dir);
void SetUserDirOverride(const std::string& dir);

// Creates every missing folder of the path (mode 0700 for new ones). On failure errno says why.
bool MakeDirs(const std::string& path);

} // namespace plat
