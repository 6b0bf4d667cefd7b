// A developer's overlay that prints text pages over the game: up to eight pages, shown and
// hidden with F5 and paged with Up and Down. The game adds no page, so it shows nothing until
// a developer adds one and calls Draw and OnKey from a screen.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

// A page: prints its lines with CDebugOverlay::PrintLine.
class CDebugger {
public:
    virtual ~CDebugger() = default;
    virtual void PrintDebugPage() = 0;
};

class CDebugOverlay {
public:
    static constexpr int32_t kMaxPages = 8;

    // False when the eight places are taken.
    bool AddPage(CDebugger* page);
    void PrintLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Draw();
    // Up, Down and F5 (engine key codes) are consumed.
    bool OnKey(int32_t code);
    bool OnMouse(int32_t /*kind*/, int32_t /*x*/, int32_t /*y*/) { return false; }
    bool OnSystem(int32_t /*kind*/, int32_t /*value*/) { return false; }
    void Reset();

    bool IsShown() const { return shown_ != 0; }
    int32_t GetPageCount() const { return count_; }
    int32_t GetCurrentPage() const { return current_; }
    mwkPoint GetCursor() const { return cursor_; }

private:
    uint8_t shown_ = 0;
    CDebugger* pages_[kMaxPages] = {};
    int32_t count_ = 0;
    int32_t current_ = 0;
    mwkPoint cursor_;
};

// The one overlay.
CDebugOverlay* GetDebugOverlay();
