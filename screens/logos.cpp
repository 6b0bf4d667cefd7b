/*
 * Keeps two pictures in one static holder that is created at its first use. LoadLogos fills it,
 * FreeLogos empties it, and drawing an empty slot does nothing.
 */
#include "screens/logos.h"

#include <memory>

#include "engine/mwk_image.h"
#include "engine/mwk_image_loader.h"
#include "engine/mwk_screen.h"

namespace {

struct CLogos {
    std::unique_ptr<mwkImage> menu;
    std::unique_ptr<mwkImage> loading;
};

CLogos& Logos() {
    static CLogos logos;
    return logos;
}

void LoadInto(std::unique_ptr<mwkImage>& slot, const char* file) {
    // A filled slot skips the file check; a missing file leaves the slot empty, so the next
    // LoadLogos looks for it again.
    if (!slot && FileExistsInImages(file)) slot = std::make_unique<mwkImage>(file);
}

void DrawLogo(mwkImage* logo, int32_t x, int32_t y) {
    mwkScreen* screen = GetScreen();
    if (logo && screen) screen->DrawImage(logo, x, y);
}

} // namespace

void LoadLogos() {
    LoadInto(Logos().menu, "menu_logo.png");
    LoadInto(Logos().loading, "loading_logo.png");
}

void FreeLogos() {
    Logos().menu.reset();
    Logos().loading.reset();
}

void DrawMenuLogo() {
    DrawLogo(Logos().menu.get(), 500, 438);
}

void DrawLoadingLogo() {
    DrawLogo(Logos().loading.get(), 242, 226);
}

bool HasMenuLogo() {
    return Logos().menu != nullptr;
}

bool HasLoadingLogo() {
    return Logos().loading != nullptr;
}
