/*
 * Drives the global event router through its free functions and compares the exact order in which
 * listeners are called. A post walks the listeners from newest to oldest, skips those whose mask
 * lacks the event's family, and stops at one that answers true or, unless the event is a
 * broadcast, at a modal one; mouse capture bypasses this walk. A Probe logs its call and may then
 * run an action that changes the list mid-walk. The router is created on demand, so destroying it
 * leaves the next test an empty one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "platform/platform.h"

namespace {

// Only the live button state matters to the router.
class ButtonWindowSystem final : public plat::IWindowSystem {
public:
    bool Open(const plat::VideoConfig&, plat::IWindowHooks*, std::string*) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool SetFullScreen(bool, std::string*) override { return true; }
    bool IsFullScreen() const override { return false; }
    bool PumpFrame(const plat::FrameView*) override { return false; }
    void PumpPending() override {}
    void RequestQuit() override {}
    bool IsQuitRequested() const override { return false; }
    void GetMousePos(int* x, int* y) const override {
        *x = mx;
        *y = my;
    }
    bool IsLeftButtonDown() const override { return down; }
    bool IsKeyDown(int) const override { return false; }
    void ShowMessageBox(const std::string&, const std::string&) override {}
    bool down = false;
    int mx = 0, my = 0;
};

using Log = std::vector<std::string>;

// Records every call as "<name>:<kind>" and answers as told; an optional action runs first.
class Probe : public mwkEventListener {
public:
    Probe(std::string name, Log* log, bool answer = false)
        : answer_(answer), name_(std::move(name)), log_(log) {}
    bool OnMouse(int32_t kind, int32_t x, int32_t y) override {
        return Hit({"m", std::to_string(kind), "@", std::to_string(x), ",", std::to_string(y)});
    }
    bool OnKey(int32_t kind, int32_t code, int32_t ch) override {
        return Hit({"k", std::to_string(kind), "/", std::to_string(code), "/", std::to_string(ch)});
    }
    bool OnSystem(int32_t kind, int32_t value) override {
        return Hit({"s", std::to_string(kind), "=", std::to_string(value)});
    }
    std::function<void()> action;
    bool answer_;

private:
    // The entry is logged before the action runs, so the call is on record even if the action
    // unregisters this probe or destroys the router. answer_ is read last, so an action could
    // still change the answer for the call in progress.
    bool Hit(std::initializer_list<std::string> parts) {
        std::string entry = name_ + ":";
        for (const std::string& part : parts)
            entry += part;
        log_->push_back(entry);
        if (action) {
            auto a = action; // the action may reassign itself
            a();
        }
        return answer_;
    }
    std::string name_;
    Log* log_;
};

class EventsRouter : public ::testing::Test {
protected:
    void SetUp() override {
        // The router is global and keeps pointers to its listeners. Probes are locals of a test
        // body and are gone by the time TearDown runs; destroying the router there and here keeps
        // nodes that point to dead probes out of the next test.
        DestroyEventRouter();
        plat::SetWindowSystem(&ws);
    }
    void TearDown() override {
        DestroyEventRouter();
        plat::SetWindowSystem(nullptr);
    }
    ButtonWindowSystem ws;
    Log log;
};

TEST_F(EventsRouter, NewestFirstUntilConsumedAndMasksFilterFamilies) {
    Probe a("a", &log), b("b", &log, true), c("c", &log), keysOnly("k", &log);
    // Mask 15 covers the mouse, key and system families. keysOnly is the newest, yet it is passed
    // over until the key event, where it comes first.
    RegisterListener(&a, 15, false);
    RegisterListener(&b, 15, false);
    RegisterListener(&c, 15, false);
    RegisterListener(&keysOnly, eListenKey, false);

    EXPECT_TRUE(PostMouseEvent(eMouseMove, 3, 4));
    EXPECT_EQ(log, (Log{"c:m1@3,4", "b:m1@3,4"}));
    log.clear();
    b.answer_ = false;
    EXPECT_FALSE(PostSystemEvent(eTextChanged, 7));
    EXPECT_EQ(log, (Log{"c:s12=7", "b:s12=7", "a:s12=7"}));
    log.clear();
    EXPECT_FALSE(PostKeyEvent(eKeyDown, eKey_F1, 0));
    EXPECT_EQ(log, (Log{"k:k6/1018/0", "c:k6/1018/0", "b:k6/1018/0", "a:k6/1018/0"}));
}

TEST_F(EventsRouter, ReRegisteringKeepsOneNodeWithTheNewMaskAtTheHead) {
    Probe a("a", &log), b("b", &log);
    RegisterListener(&a, 15, false);
    RegisterListener(&b, 15, false);
    // The second registration replaces the first: a moves ahead of b and its old mask is dropped,
    // so the mouse event below reaches b alone.
    RegisterListener(&a, eListenKey, false);
    EXPECT_EQ(GetEventRouter()->NodeCount(), 2);
    PostKeyEvent(eKeyChar, 0, 'x');
    PostMouseEvent(eMouseMove, 0, 0);
    EXPECT_EQ(log, (Log{"a:k5/0/120", "b:k5/0/120", "b:m1@0,0"}));

    // Unregistering or marking modal what has no node does nothing.
    Probe stranger("x", &log);
    UnregisterListener(&stranger);
    SetListenerModal(&stranger);
    EXPECT_EQ(GetEventRouter()->NodeCount(), 2);
}

TEST_F(EventsRouter, ModalStopsMouseKeysAndPlainSystemKindsButNotBroadcasts) {
    Probe app("app", &log), scene("scene", &log), dialog("dialog", &log), button("button", &log);
    RegisterListener(&app, eListenSystem, false);
    RegisterListener(&scene, 15, false);
    RegisterListener(&dialog, 15, false);
    // dialog answers false, yet the walk ends at it: the modal mark, not the answer, hides scene
    // and app. button is newer and so stands ahead of dialog, but its mask skips it for keys and
    // system events.
    SetListenerModal(&dialog);
    RegisterListener(&button, eListenMouse, false); // registered after the dialog: still sees input

    struct Case {
        int family;
        int32_t kind;
        Log expected;
    };
    // Text editing, logged as kind 10, is a plain system kind and stops at dialog, while
    // activation and music pause, logged as 32769 and 32770, go on past it.
    const Case cases[] = {
        {0, eMouseDown, {"button:m2@1,1", "dialog:m2@1,1"}},
        {1, eKeyDown, {"dialog:k6/1000/0"}},
        {2, eTextEditBegin, {"dialog:s10=1"}},
        {2, eAppActivate, {"dialog:s32769=1", "scene:s32769=1", "app:s32769=1"}},
        {2, eMusicPause, {"dialog:s32770=1", "scene:s32770=1", "app:s32770=1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        if (c.family == 0) PostMouseEvent(c.kind, 1, 1);
        if (c.family == 1) PostKeyEvent(c.kind, eKey_Escape, 0);
        if (c.family == 2) PostSystemEvent(c.kind, 1);
        EXPECT_EQ(log, c.expected) << "kind " << c.kind;
    }

    // A listener that consumes a broadcast ends it.
    log.clear();
    scene.answer_ = true;
    EXPECT_TRUE(PostSystemEvent(eAppActivate, 0));
    EXPECT_EQ(log, (Log{"dialog:s32769=0", "scene:s32769=0"}));
}

TEST_F(EventsRouter, CaptureTakesEveryMouseEventAndIsReleasedByUnregistering) {
    Probe dialog("dialog", &log), island("island", &log, true);
    RegisterListener(&island, 15, false);
    RegisterListener(&dialog, 15, false);
    SetListenerModal(&dialog);
    SetMouseCapture(&island);
    // The live button must read as down: after the mouse-down below, a move that finds the button
    // up would be turned into a release and logged as m3 instead of m1.
    ws.down = true;

    // island stands behind a modal dialog and still gets the click, which dialog does not see.
    // Keys and system events ignore the capture and take the usual walk.
    EXPECT_TRUE(PostMouseEvent(eMouseDown, 5, 6));
    PostKeyEvent(eKeyUp, eKey_Tab, 0);
    PostSystemEvent(eAppActivate, 1);
    EXPECT_EQ(log,
              (Log{"island:m2@5,6", "dialog:k7/1002/0", "dialog:s32769=1", "island:s32769=1"}));

    // An unregistered capture holder still gets the mouse, whatever its mask.
    log.clear();
    Probe outsider("outsider", &log);
    SetMouseCapture(&outsider);
    PostMouseEvent(eMouseMove, 1, 2);
    EXPECT_EQ(log, (Log{"outsider:m1@1,2"}));

    log.clear();
    SetMouseCapture(&island);
    // Unregistering also drops the capture, so the next move goes through the list again.
    // Otherwise the router would keep sending the mouse to a listener that has left.
    UnregisterListener(&island);
    EXPECT_EQ(GetEventRouter()->GetCapture(), nullptr);
    ws.down = true;
    PostMouseEvent(eMouseMove, 9, 9);
    EXPECT_EQ(log, (Log{"dialog:m1@9,9"}));
}

TEST_F(EventsRouter, MoveAfterAReleaseOutsideBecomesOneButtonUp) {
    Probe p("p", &log);
    RegisterListener(&p, eListenMouse, false);
    ws.down = true;
    PostMouseEvent(eMouseDown, 10, 10);
    PostMouseEvent(eMouseMove, 11, 10); // still held: a plain move
    ws.down = false;                    // released outside the window
    // The router remembers the press, and this move is the first event to find the live button up.
    // It is delivered as m3 at the move's own position and clears the flag, so the move after it
    // is plain again.
    PostMouseEvent(eMouseMove, 900, 12);
    PostMouseEvent(eMouseMove, 901, 12);
    PostMouseEvent(eMouseUp, 5, 5); // a real up with the flag already clear passes as it is
    PostMouseEvent(eMouseMove, 6, 5);
    EXPECT_EQ(log, (Log{"p:m2@10,10", "p:m1@11,10", "p:m3@900,12", "p:m1@901,12", "p:m3@5,5",
                        "p:m1@6,5"}));
    EXPECT_FALSE(GetEventRouter()->IsButtonDown());

    // Without any window system the button counts as up.
    log.clear();
    plat::SetWindowSystem(nullptr);
    PostMouseEvent(eMouseDown, 1, 1);
    PostMouseEvent(eMouseMove, 2, 2);
    EXPECT_EQ(log, (Log{"p:m2@1,1", "p:m3@2,2"}));
}

// Handlers that change the list while they are being called (run under ASan too).
TEST_F(EventsRouter, HandlersMayChangeTheListDuringDispatch) {
    struct Case {
        const char* name;
        std::function<void(Probe& a, Probe& b, Probe& c, Probe& late)> arrange;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"unregister itself",
         [](Probe&, Probe&, Probe& c, Probe&) { c.action = [&c] { UnregisterListener(&c); }; },
         {"c:s12=0", "b:s12=0", "a:s12=0"}},
        {"unregister the next listener",
         [](Probe&, Probe& b, Probe& c, Probe&) { c.action = [&b] { UnregisterListener(&b); }; },
         {"c:s12=0", "a:s12=0"}},
        {"unregister itself and the next two",
         [](Probe& a, Probe& b, Probe& c, Probe&) {
             // Both nodes after c are removed while c's handler runs. A walk that had saved its
             // next node before the call would go on to a listener that is no longer registered;
             // this one has to find nothing left and end after c.
             c.action = [&a, &b, &c] {
                 UnregisterListener(&b);
                 UnregisterListener(&c);
                 UnregisterListener(&a);
             };
         },
         {"c:s12=0"}},
        {"register a newcomer: not offered this event",
         [](Probe&, Probe&, Probe& c, Probe& late) {
             c.action = [&late] { RegisterListener(&late, 15, false); };
         },
         {"c:s12=0", "b:s12=0", "a:s12=0"}},
        {"re-register the next listener at the head",
         [](Probe&, Probe& b, Probe& c, Probe&) {
             // b moves to the head, which the walk has already passed, so it misses this event
             // just as a newcomer does.
             c.action = [&b] { RegisterListener(&b, 15, false); };
         },
         {"c:s12=0", "a:s12=0"}},
        {"destroy the router",
         [](Probe&, Probe&, Probe& c, Probe&) { c.action = [] { DestroyEventRouter(); }; },
         {"c:s12=0"}},
    };
    for (const Case& tc : cases) {
        DestroyEventRouter();
        log.clear();
        Probe a("a", &log), b("b", &log), c("c", &log), late("late", &log);
        RegisterListener(&a, 15, false);
        RegisterListener(&b, 15, false);
        RegisterListener(&c, 15, false);
        tc.arrange(a, b, c, late);
        PostSystemEvent(eTextChanged, 0);
        EXPECT_EQ(log, tc.expected) << tc.name;
        DestroyEventRouter();
    }
}

TEST_F(EventsRouter, NestedDispatchMayFreeNodesOfTheOuterWalk) {
    Probe a("a", &log), b("b", &log), c("c", &log), button("button", &log);
    RegisterListener(&a, 15, false);
    RegisterListener(&b, 15, false);
    RegisterListener(&c, 15, false);
    // A click handler that runs a little modal loop: the nested events unregister the listener
    // after it in the outer walk, and then the outer walk goes on.
    ws.down = true;
    bool once = true;
    // Both nested events stop at button, which is modal, so c is not entered again. The first one
    // removes b, the node the outer walk would visit next; the second finds no node for b and does
    // nothing. button is gone before c returns, and the outer walk then goes on to a.
    c.action = [&] {
        if (!once) return;
        once = false;
        RegisterListener(&button, 15, false);
        SetListenerModal(&button);
        button.action = [&] { UnregisterListener(&b); };
        PostMouseEvent(eMouseMove, 1, 1);
        PostKeyEvent(eKeyChar, 0, 'q');
        UnregisterListener(&button);
    };
    PostMouseEvent(eMouseDown, 0, 0);
    EXPECT_EQ(log, (Log{"c:m2@0,0", "button:m1@1,1", "button:k5/0/113", "a:m2@0,0"}));
    EXPECT_EQ(GetEventRouter()->NodeCount(), 2);

    // The capture holder may unregister and destroy everything from its handler.
    log.clear();
    SetMouseCapture(&a);
    a.action = [] { DestroyEventRouter(); };
    PostMouseEvent(eMouseUp, 2, 2);
    EXPECT_EQ(log, (Log{"a:m3@2,2"}));
    a.action = nullptr;
    // Asking for the router after it was destroyed creates a new one, hence the count of 0.
    EXPECT_EQ(GetEventRouter()->NodeCount(), 0);
}

TEST_F(EventsRouter, DestroyingFreesNodesAndASecondDestroyDoesNothing) {
    Probe a("a", &log);
    RegisterListener(&a, 15, false);
    DestroyEventRouter();
    DestroyEventRouter();
    EXPECT_FALSE(PostSystemEvent(eAppActivate, 1)); // a fresh, empty router
    EXPECT_TRUE(log.empty());
}

TEST(EventsKeyTable, VirtualKeysMapToEngineCodes) {
    const struct {
        int32_t vk;
        int32_t code;
    } cases[] = {
        {27, eKey_Escape},
        {8, eKey_Backspace},
        {9, eKey_Tab},
        {13, eKey_Enter},
        {37, eKey_Left},
        {39, eKey_Right},
        {38, eKey_Up},
        {40, eKey_Down},
        {33, eKey_PageUp},
        {34, eKey_PageDown},
        {36, eKey_Home},
        {35, eKey_End},
        {45, eKey_Insert},
        {46, eKey_Delete},
        {160, eKey_LeftShift},
        {161, eKey_RightShift},
        {162, eKey_LeftCtrl},
        {163, eKey_RightCtrl},
        {112, eKey_F1},
        {121, eKey_F10},
        // Plain Shift and Ctrl, letters, digits, space, F11 and F12 have no code.
        {16, -1},
        {17, -1},
        {65, -1},
        {48, -1},
        {32, -1},
        {122, -1},
        {123, -1},
        {0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindEngineKeyCode(c.vk), c.code) << c.vk;
    // F1 to F10 are consecutive on both sides: 115, for example, gives 1018 + 3 = 1021.
    for (int vk = 112; vk <= 121; ++vk)
        EXPECT_EQ(FindEngineKeyCode(vk), 1018 + vk - 112);
}

TEST(EventsMouseQueries, ReadTheWindowSystemLive) {
    ButtonWindowSystem ws;
    EXPECT_EQ(GetMousePosition(), mwkPoint(0, 0)); // none installed
    EXPECT_FALSE(IsLeftButtonDown());
    plat::SetWindowSystem(&ws);
    ws.mx = -4;
    ws.my = 700;
    ws.down = true;
    // The position comes back as the window system reports it, with no clamping: -4 stays -4.
    EXPECT_EQ(GetMousePosition(), mwkPoint(-4, 700));
    EXPECT_TRUE(IsLeftButtonDown());
    // ws is a local, so it has to leave the global slot before it goes out of scope.
    plat::SetWindowSystem(nullptr);
}

} // namespace
