// A player at the headless window, watching each frame it shows: the pop-ups the island opens
// on its own are answered (a tip's OK; an island event's first choice, then its OK), and the
// steps given are taken one by one in the dialog that is up, once it has faded in and a few
// frames after the step before. A dialog that stays up with nothing to do fails the test and
// closes the window, so no loop waits for ever.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "engine/mwk_button.h"
#include "engine/mwk_fade_panel_dialog.h"
#include "engine/mwk_image.h"
#include "engine/mwk_scene.h"
#include "platform/headless/headless_window_system.h"
#include "progression/island_events.h"
#include "screens/tip_popup.h"

namespace islandtest {

class ScriptedPlayer {
public:
    struct Step {
        enum Kind { kClick, kType, kKey };
        Kind kind;
        int32_t value = 0; // the control clicked, or the virtual key
        std::string text;  // what is typed
    };
    static Step ClickOn(int32_t control) { return {Step::kClick, control, {}}; }
    static Step Type(std::string text) { return {Step::kType, 0, std::move(text)}; }
    static Step Press(int virtualKey) { return {Step::kKey, virtualKey, {}}; }

    explicit ScriptedPlayer(plat::HeadlessWindowSystem& windows) : windows_(windows) {
        windows_.SetFrameObserver([this](int number, const plat::FrameView&) { Watch(number); });
    }
    ~ScriptedPlayer() { windows_.SetFrameObserver(nullptr); }
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    static mwkPoint CentreOf(mwkControl* control) {
        mwkRect r;
        control->GetRect(&r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A point the button answers on: an opaque pixel of its picture, looked for from its
    // middle outwards (a button hit by its pixels ignores the clear ones).
    static mwkPoint PointOn(mwkButton* button) {
        mwkRect r;
        button->GetRect(&r);
        const mwkPoint middle = CentreOf(button);
        mwkFrameStrip* strip = button->GetImage();
        if (!strip) return middle;
        for (int dy = 0; dy <= r.Height() / 2; ++dy)
            for (int dx = 0; dx <= r.Width() / 2; ++dx)
                for (mwkPoint p : {mwkPoint(middle.x + dx, middle.y + dy),
                                   mwkPoint(middle.x - dx, middle.y - dy)})
                    if (r.Contains(p.x, p.y) &&
                        strip->IsFrameOpaqueAt(0, p.x - r.left, p.y - r.top))
                        return p;
        return middle;
    }
    // Moved there, pressed and let go within the frame.
    void Click(int frame, mwkPoint p) {
        windows_.MouseMove(frame, p.x, p.y);
        windows_.MouseDown(frame, p.x, p.y);
        windows_.MouseUp(frame, p.x, p.y);
    }
    void Then(Step step) { steps_.push_back(std::move(step)); }
    bool StepsTaken() const { return steps_.empty(); }

private:
    static constexpr int kGap = 3;              // frames between two answers
    static constexpr int kPatienceFrames = 900; // one dialog up with nothing to answer

    void Watch(int number) {
        auto* dialog = dynamic_cast<mwkFadePanelDialog*>(GetCurrentScene());
        if (dialog != waitingOn_) {
            waitingOn_ = dialog;
            upSince_ = number;
        }
        if (!dialog || number < next_) return;
        if (dialog->IsFadingIn() || dialog->IsFadingOut() || dialog->IsDone()) return;
        if (Answer(number, dialog)) {
            next_ = number + kGap;
            upSince_ = number;
        } else if (number - upSince_ > kPatienceFrames) {
            ADD_FAILURE() << "a dialog stayed up with nothing to answer";
            windows_.CloseRequest(number);
            upSince_ = number;
        }
    }

    bool Answer(int number, mwkFadePanelDialog* dialog) {
        if (auto* tip = dynamic_cast<CTutorialTipPopup*>(dialog)) {
            Click(number, CentreOf(tip->GetOkButton()));
            return true;
        }
        if (auto* event = dynamic_cast<CIslandEventDialog*>(dialog)) {
            mwkButton* a = event->GetButtonA();
            const bool choosing = a && event->FindChild(a->GetId()) == a;
            Click(number, CentreOf(choosing ? a : event->GetButtonOk()));
            return true;
        }
        if (steps_.empty()) return false;
        const Step step = steps_.front();
        switch (step.kind) {
        case Step::kClick: {
            mwkControl* control = dialog->FindChild(step.value);
            if (!control) return false; // not this dialog's: wait for the one it belongs to
            Click(number, CentreOf(control));
            break;
        }
        case Step::kType:
            windows_.Text(number, step.text);
            break;
        case Step::kKey:
            windows_.KeyDown(number, step.value);
            windows_.KeyUp(number, step.value);
            break;
        }
        steps_.pop_front();
        return true;
    }

    plat::HeadlessWindowSystem& windows_;
    std::deque<Step> steps_;
    mwkFadePanelDialog* waitingOn_ = nullptr;
    int upSince_ = 0;
    int next_ = 0;
};

} // namespace islandtest
