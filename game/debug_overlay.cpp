/*
 * Draw resets the cursor and calls the current page, which prints through PrintLine; each line
 * moves the cursor down. OnKey chooses the page and whether it shows. Pages are held by plain
 * pointer and not deleted, so they must outlive their place in the list.
 */
#include "game/debug_overlay.h"

#include <cstdarg>
#include <cstdio>

#include "engine/mwk_events.h"
#include "engine/mwk_screen.h"
#include "game/text_manager.h"

namespace {

constexpr mwkColor kOverlayColour(255, 255, 255, 255);
constexpr int32_t kLineStep = 16;

CDebugOverlay gDebugOverlay;

// The text manager's first font (none: the screen's default font).
mwkFont* OverlayFont() {
    return GetTextManager()->GetFont(eFontFirst);
}

} // namespace

bool CDebugOverlay::AddPage(CDebugger* page) {
    if (count_ >= kMaxPages) return false;
    pages_[count_++] = page;
    return true;
}

void CDebugOverlay::PrintLine(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // Text beyond 255 characters is cut to fit the buffer.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (mwkScreen* screen = GetScreen())
        screen->DrawText(line, cursor_.x, cursor_.y, kOverlayColour, OverlayFont());
    cursor_.y += kLineStep;
}

void CDebugOverlay::Draw() {
    if (shown_ && current_ >= 0 && current_ < count_) {
        // Each draw starts again at the top, so lines land at y 160, 176, 192 and so on.
        cursor_ = mwkPoint(200, 160);
        if (pages_[current_]) pages_[current_]->PrintDebugPage();
    }
    // The F5 hint appears once a page exists, even while the overlay is hidden.
    if (count_ < 1) return;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    screen->DrawTextCentered("F5: Debugger", 400, 16, kOverlayColour, OverlayFont());
    if (shown_) {
        screen->DrawTextCentered("Up: Next debugger", 400, 32, kOverlayColour, OverlayFont());
        screen->DrawTextCentered("Down: Prev debugger", 400, 48, kOverlayColour, OverlayFont());
    }
}

bool CDebugOverlay::OnKey(int32_t code) {
    switch (code) {
    case eKey_Up:
        // With no page there is nothing to turn to: the index stays at 0.
        if (count_ > 0 && ++current_ >= count_) current_ = 0;
        return true;
    case eKey_Down:
        // Wraps to the end: with three pages, Down from 0 gives -1 and then 2.
        if (count_ > 0 && --current_ < 0) current_ = count_ - 1;
        return true;
    case eKey_F5:
        // With no page, F5 leaves the overlay hidden.
        shown_ = shown_ || count_ == 0 ? 0 : 1;
        return true;
    default:
        return false;
    }
}

void CDebugOverlay::Reset() {
    *this = CDebugOverlay();
}

CDebugOverlay* GetDebugOverlay() {
    return &gDebugOverlay;
}
