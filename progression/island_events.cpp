/*
 * Chooses island events and shows them in a modal dialog. The manager owns one object per event
 * index, gathers those that can happen, draws one and hands it to CIslandEventDialog, which lays
 * out portrait, text and buttons and applies the event when OK is clicked. A plain event shows its
 * text and OK at once; a choice event first offers two answers, then shows the result of the
 * chosen one with OK. All texts pass through the single buffer text_, so the order of the
 * Substitute calls matters.
 */
#include "progression/island_events.h"

#include <algorithm>
#include <cstring>

#include "engine/mwk_button.h"
#include "engine/mwk_dump.h"
#include "engine/mwk_events.h"
#include "engine/mwk_font.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/trophies.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

// --- Events ---

namespace {

int32_t SlotOf(const CVillager* villager) {
    return villager ? villager->GetIndex() : -1;
}

} // namespace

std::string CIslandEvent::Dump() const {
    return mwkDump().Field("villager", SlotOf(villager_)).Field("amount", amount_).Text();
}

std::string CChoiceEvent::Dump() const {
    mwkDump d;
    d.Field("secondVillager", SlotOf(secondVillager_)).Field("outcome", outcome_);
    return CIslandEvent::Dump() + d.Text();
}

// CanHappen is called here for its effect of choosing the villager, not for its answer. The result
// can still be null, and the dialog then refuses to open.
CVillager* CChoiceEvent::Villager() {
    if (!villager_) CanHappen();
    return villager_;
}

// --- Manager ---

namespace {

CIslandEventManager* gManager = nullptr;

} // namespace

// Index 0 gets no event, so PickEvent can return 0 for none. An index that the plain factory does
// not know is tried with the choice factory, and may stay empty if neither makes it.
CIslandEventManager::CIslandEventManager() {
    for (int32_t i = 1; i < kIslandEventCount; ++i) {
        events_[i] = MakePlainIslandEvent(i);
        if (!events_[i]) events_[i] = MakeChoiceIslandEvent(i);
    }
}

CIslandEventManager::~CIslandEventManager() {
    for (CIslandEvent*& event : events_) {
        delete event;
        event = nullptr;
    }
}

CIslandEvent* CIslandEventManager::GetEvent(int32_t index) const {
    return index >= 0 && index < kIslandEventCount ? events_[index] : nullptr;
}

// The caller's array needs room for kIslandEventCount entries. Every event is asked whether it can
// happen, and only the indices of those that can are written, without gaps.
int32_t CIslandEventManager::CollectCandidates(int32_t* out) {
    int32_t count = 0;
    for (int32_t i = 1; i < kIslandEventCount; ++i)
        if (events_[i] && events_[i]->CanHappen()) out[count++] = i;
    return count;
}

std::string CIslandEventManager::Dump() const {
    mwkDump d;
    for (int32_t i = 0; i < kIslandEventCount; ++i)
        if (events_[i]) d.Part("event" + std::to_string(i), events_[i]->Dump());
    return d.Text();
}

// Returns 0 before any achievement or chime if nothing can happen. While a newborn gender is being
// chosen for or the tribe has fewer than three members, the barrel replaces the drawn event when s
// is below 15 and r at least 60, so in 15 percent of 40 percent, or 6 percent of draws.
int32_t CIslandEventManager::PickEvent() {
    int32_t candidates[kIslandEventCount] = {};
    const int32_t count = CollectCandidates(candidates);
    if (count == 0) return 0;
    AddAchievementProgress(eAchievementEventfulIsland, 1);
    AddAchievementProgress(eAchievementNeverADullMoment, 1);
    GetSoundBank().PlaySound(eSound_ChimesLow2);
    const int32_t position = Random(count);
    int32_t pick = candidates[position];
    const int32_t r = Random(100);
    CVillagerManager& villagers = GetVillagerManager();
    if (villagers.ChooseNewbornGender() != -1 || villagers.CountPopulation() < 3) {
        const int32_t s = Random(100);
        if (s < 15 && r >= 60) pick = kBarrelEventIndex;
    }
    return pick;
}

// The dialog lives on the stack and runs until it is closed, so true means the event was shown. A
// dialog that could not be laid out is dropped unseen.
bool CIslandEventManager::RunEvent(mwkScene* parent, CIslandEvent* event) {
    if (!event) return false;
    CIslandEventDialog dialog(event);
    if (!dialog.IsReady()) return false;
    dialog.RunModal(parent, false);
    return true;
}

bool CIslandEventManager::TriggerRandomEvent(mwkScene* parent) {
    const int32_t pick = PickEvent();
    if (pick == 0) return false;
    return RunEvent(parent, events_[pick]);
}

bool CIslandEventManager::ShowEvent(mwkScene* parent, int32_t index) {
    CIslandEvent* event = GetEvent(index);
    if (index < 1 || !event || !event->CanHappen()) return false;
    return RunEvent(parent, event);
}

void CIslandEventManager::ShowAllEvents(mwkScene* parent) {
    for (int32_t i = 1; i < kIslandEventCount; ++i)
        ShowEvent(parent, i);
}

// Created on first use. After FreeIslandEventManager the next call builds a new manager, so
// references and event pointers obtained earlier must not be kept across it.
CIslandEventManager& GetIslandEventManager() {
    if (!gManager) gManager = new CIslandEventManager();
    return *gManager;
}

void FreeIslandEventManager() {
    delete gManager;
    gManager = nullptr;
}

// --- Dialog ---

namespace {

constexpr int32_t kOkId = 1;
constexpr int32_t kChoiceAId = 2;
constexpr int32_t kChoiceBId = 3;
constexpr int32_t kContentWidth = 512;
constexpr mwkColor kCaptionNormal(0, 0, 0, 255);
constexpr mwkColor kCaptionLit(85, 85, 85, 255);
constexpr mwkColor kTextColour(0, 0, 0, 0);

const char* FirstName(const CVillager* villager) {
    return villager ? villager->identity.firstName : nullptr;
}
// A missing villager counts as male, which gives the text substitution a defined value when there
// is no second villager.
uint8_t IsMale(const CVillager* villager) {
    return !villager || villager->identity.gender == 0;
}

} // namespace

// Positions are first worked out within a 512 wide content area, because the panel can be created
// only once the text height is known; they are shifted into the panel afterwards. ready_ is set at
// the very end, so an early return leaves the dialog unready.
CIslandEventDialog::CIslandEventDialog(CIslandEvent* event)
    : mwkFadePanelDialog(true), event_(event) {
    CTextManager* texts = GetTextManager();
    font_ = texts ? texts->GetFont(eFontFirst) : nullptr;
    const char* title = GetText(static_cast<TextId>(event->TitleTextId()));
    title_ = title ? title : "";
    const int32_t lh = font_ ? font_->GetTextHeight("") : 0;
    titlePos_ = mwkPoint(kContentWidth / 2, lh);

    buttonOk_ = new mwkButton(kOkId, HeldButtonFrames(eImage_MainWideButton2), 0, 0, this, false);
    buttonOk_->SetCaption(GetText(eSayOK), kCaptionNormal, kCaptionLit, kCaptionLit, nullptr);

    villager_ = event->Villager();
    auto placeBelowPortrait = [&] {
        // The offset from the villager's position to its feet places the portrait. With a line
        // height of 20 and feet 50 below the position, the portrait's y is 60 + 50 = 110 and the
        // text starts at 110 + 50 + 20 = 180.
        const mwkPoint feet = villager_->GetFeetPos();
        const mwkPoint d(feet.x - villager_->GetX(), feet.y - villager_->GetY());
        portraitPos_ = mwkPoint(kContentWidth / 2 - d.x, lh + 2 * lh + d.y);
        textPos_ = mwkPoint(40, portraitPos_.y + d.y + lh);
    };
    int32_t contentHeight = 0;
    const bool choice = event->HasChoice();
    if (choice) {
        if (!villager_) return;
        placeBelowPortrait();
        secondVillager_ = event->SecondVillager();
        char caption[2000];
        buttonA_ =
            new mwkButton(kChoiceAId, HeldButtonFrames(eImage_UltraWideButton), 0, 0, this, false);
        Substitute(event->ChoiceATextId());
        // The whole 2000 bytes are copied, so text_ must never be made smaller than caption. The
        // copy is needed because the next Substitute overwrites text_.
        std::memcpy(caption, text_, sizeof caption);
        buttonA_->SetCaption(caption, kCaptionNormal, kCaptionLit, kCaptionLit, nullptr);
        buttonB_ =
            new mwkButton(kChoiceBId, HeldButtonFrames(eImage_UltraWideButton), 0, 0, this, false);
        Substitute(event->ChoiceBTextId());
        std::memcpy(caption, text_, sizeof caption);
        buttonB_->SetCaption(caption, kCaptionNormal, kCaptionLit, kCaptionLit, nullptr);
        // Both results and the description are measured and the tallest sets the height, so the
        // panel fits whichever text follows the choice. The description comes last because text_
        // must hold it when the dialog opens.
        Substitute(event->ResultTextId(0));
        int32_t h = Measure();
        Substitute(event->ResultTextId(1));
        h = std::max(h, Measure());
        Substitute(event->DescriptionTextId());
        h = std::max(h, Measure());
        contentHeight = textPos_.y + h + 4 * buttonA_->GetHeight();
        AddChild(buttonA_);
        AddChild(buttonB_);
    } else {
        if (villager_)
            placeBelowPortrait();
        else
            textPos_ = mwkPoint(40, lh + 2 * lh);
        // Prepare comes before the text is filled in, since Substitute reads the event's amount.
        event->Prepare();
        Substitute(event->DescriptionTextId());
        contentHeight = textPos_.y + Measure() + (5 * buttonOk_->GetHeight()) / 2;
        AddChild(buttonOk_);
    }

    CreateDialogFrame(HeldSheetFrames(eImage_OrangeDlgTileGrid), kContentWidth, contentHeight);
    const int32_t w = panelRect_.Width(), h = panelRect_.Height();
    // The frame may make the panel larger than the content, so the content is centred in it: a
    // panel 560 wide moves everything 24 to the right of its left edge.
    const mwkPoint origin(panelRect_.left + (w - kContentWidth) / 2,
                          panelRect_.top + (h - contentHeight) / 2);
    titlePos_ = mwkPoint(titlePos_.x + origin.x, titlePos_.y + origin.y);
    textPos_ = mwkPoint(textPos_.x + origin.x, textPos_.y + origin.y);
    if (villager_) portraitPos_ = mwkPoint(portraitPos_.x + origin.x, portraitPos_.y + origin.y);
    if (choice) {
        const int32_t a = buttonA_->GetHeight();
        // With buttons 40 high, A starts 140 above the bottom and B 80 above it, leaving a gap of
        // 20. OK later takes their place at 100.
        buttonA_->MoveTo((w - buttonA_->GetWidth()) / 2, h - (3 * a + a / 2));
        buttonB_->MoveTo((w - buttonB_->GetWidth()) / 2, h - 2 * a);
        buttonOk_->MoveTo((w - buttonOk_->GetWidth()) / 2, h - (2 * a + a / 2));
    } else {
        buttonOk_->MoveTo((w - buttonOk_->GetWidth()) / 2, h - (buttonOk_->GetHeight() + 20));
    }
    ready_ = 1;
}

// After a choice, A and B are already off the panel, and OK may never have been put on it, so
// RemoveChild is also called here for buttons that are not children at that moment.
CIslandEventDialog::~CIslandEventDialog() {
    if (buttonA_) {
        RemoveChild(buttonA_);
        RemoveChild(buttonB_);
        delete buttonA_;
        delete buttonB_;
    }
    RemoveChild(buttonOk_);
    delete buttonOk_;
}

void CIslandEventDialog::Substitute(int32_t textId) {
    SubstituteText(text_, sizeof text_, static_cast<TextId>(textId), FirstName(villager_),
                   IsMale(villager_), event_->Amount(), FirstName(secondVillager_),
                   IsMale(secondVillager_));
}

// Passes true as the last argument, where DrawContents passes false, and uses the same width and
// font, so the height matches what is drawn later. Without a screen the height is 0.
int32_t CIslandEventDialog::Measure() const {
    mwkScreen* screen = GetScreen();
    return screen ? screen->DrawParagraph(text_, 0, 0, textWidth_, kTextColour, font_, true) : 0;
}

bool CIslandEventDialog::OnSystem(int32_t kind, int32_t id) {
    if (kind != eControlClicked) return false;
    if (id == kOkId) {
        // The event takes effect here, on OK. In a choice event OK joins the panel only after an
        // answer, so choice_ is set by then.
        if (event_->HasChoice())
            event_->ApplyChoice(choice_);
        else
            event_->Apply();
        CloseDialog();
        return true;
    }
    if ((id == kChoiceAId || id == kChoiceBId) && buttonA_) {
        RemoveChild(buttonA_);
        RemoveChild(buttonB_);
        choice_ = id == kChoiceAId ? 0 : 1;
        // The event hears of the choice before its result text is asked for, so an outcome settled
        // in OnChoose can decide which text appears.
        event_->OnChoose(choice_);
        Substitute(event_->ResultTextId(choice_));
        AddChild(buttonOk_);
    }
    return false;
}

void CIslandEventDialog::DrawContents() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    if (villager_) villager_->DrawPortraitAt(portraitPos_.x + 25, portraitPos_.y, 1.0f, true);
    screen->DrawTextCentered(title_, titlePos_.x, titlePos_.y, kTextColour, font_);
    screen->DrawParagraph(text_, textPos_.x, textPos_.y, textWidth_, kTextColour, font_, false);
}
