/*
 * Puts the story player on screen as a scene: it passes on drawing, updates and clicks, and owns
 * the skip button, the yes and no buttons and the click prompt. Which of them are in the child
 * list is the scene's real state, and the player changes it through the Show and Hide methods.
 * Activating the scene enters the player; a button or the end of the story deactivates it, which
 * picks the next scene and leaves the player.
 */
#include "screens/story_scene.h"

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_text_field.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/story_player.h"

namespace {

constexpr mwkColor kBlack(0, 0, 0, 255);
constexpr mwkColor kGrey(85, 85, 85, 255);
constexpr mwkColor kPromptGreen(0, 255, 0, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr int32_t kIntroduction = 0;
constexpr int32_t kArrival = 1;

mwkButton* AnswerButton(int32_t id, int32_t x, int32_t caption, mwkScene* parent) {
    auto* b = new mwkButton(id, HeldButtonFrames(eImage_MainWideButton2), x, 550, parent, true);
    b->SetCaption(GetText(caption), kBlack, kGrey, kGrey, nullptr);
    return b;
}

} // namespace

CStoryScene* GetStoryScene() {
    return CStoryScene::GetInstance();
}

CStoryScene::CStoryScene() {
    skipAll_ = new mwkButton(eSkipAll, HeldButtonFrames(eImage_Empty1), 680, 540, this, true);
    skipAll_->SetCaption(GetText(eSaySkipIntro), mwkColor(97, 178, 42, 255),
                         mwkColor(77, 148, 28, 255), mwkColor(38, 74, 14, 255), nullptr);
    yes_ = AnswerButton(eYes, 228, eSayYes, this);
    no_ = AnswerButton(eNo, 428, eSayNo, this);
    prompt_ = new mwkTextField(this, 700, 10, GetText(eSayClickToContinue), eAlignCentre,
                               GetTextManager()->GetFont(eFontFirst));
    prompt_->SetColors(kPromptGreen, kNoBackground);
    AddChild(prompt_);
}

CStoryScene::~CStoryScene() {
    // The controls are deleted by hand, so every entry for them must leave the child list first;
    // otherwise DeleteChildren would meet freed pointers.
    for (mwkControl* w : {static_cast<mwkControl*>(skipAll_), static_cast<mwkControl*>(yes_),
                          static_cast<mwkControl*>(no_)})
        while (IsChild(w))
            RemoveChild(w);
    delete skipAll_;
    delete yes_;
    delete no_;
    while (IsChild(prompt_))
        RemoveChild(prompt_);
    delete prompt_;
    DeleteChildren();
}

mwkButton* CStoryScene::GetButton(int32_t id) const {
    switch (id) {
    case eSkipAll:
        return skipAll_;
    case eYes:
        return yes_;
    case eNo:
        return no_;
    default:
        return nullptr;
    }
}

bool CStoryScene::IsChild(const mwkControl* widget) const {
    for (ChildNode* n = children_; n; n = n->next)
        if (n->widget == widget) return true;
    return false;
}

bool CStoryScene::OnMouse(int32_t kind, int32_t, int32_t) {
    // While the yes and no question is up, a click beside the buttons must not move the story on.
    if (kind != eMouseDown || IsChild(no_)) return false;
    // The first click on a page removes the skip button; it returns when GoToStoryPage opens a
    // page that shows it.
    RemoveChild(skipAll_);
    GetStoryPlayer().OnClick();
    return true;
}

bool CStoryScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked || value < eSkipAll || value > eNo) return false;
    const int32_t story = GetStoryPlayer().GetStory();
    CGameState* state = GetGameState();
    if (value == eSkipAll) {
        state->SetSkipIntroFlag(true);
        if (story == kIntroduction) GetSoundBank().PlaySound(eSound_Bongo5);
    } else {
        GetSoundBank().PlaySound(value == eNo ? eSound_Bongo4 : eSound_Bongo5);
    }
    // Only the no button passes true; yes and skip both pass false.
    if (story == kArrival) state->StartNewTribe(this, value == eNo);
    SetSceneActive(this, false);
    return true;
}

void CStoryScene::Draw() {
    GetStoryPlayer().Draw();
}

void CStoryScene::Update() {
    GetStoryPlayer().Update();
}

void CStoryScene::OnActiveChanged(bool active) {
    CStoryPlayer& player = GetStoryPlayer();
    if (active) {
        yesNoShown_ = false;
        // Skipping sets this flag in any story, but only a new showing of the introduction clears
        // it.
        if (player.GetStory() == kIntroduction) GetGameState()->SetSkipIntroFlag(false);
        // Enter reads the chosen story, so SetStory has to be called before the scene is
        // activated.
        player.Enter();
        return;
    }
    RemoveChild(skipAll_);
    RemoveChild(no_);
    RemoveChild(yes_);
    SetScene(player.GetStory() == kIntroduction ? eSceneSelect : eSceneIsland);
    // The start time is taken as the arrival story closes, not as it opens.
    if (player.GetStory() == kArrival) GetStatistics().SetStartTime(GetElapsedRealSeconds());
    player.Leave();
}

void CStoryScene::ShowYesNo() {
    // Makes repeated calls harmless: the buttons are added once, and the flag holds until the
    // scene is next activated.
    if (yesNoShown_) return;
    RemoveChild(prompt_);
    AddChild(yes_);
    AddChild(no_);
    yesNoShown_ = true;
}

void CStoryScene::HideSkipAll() {
    RemoveChild(skipAll_);
}

void CStoryScene::ShowSkipAll() {
    // Removing it first keeps the button from being listed twice when consecutive pages both show
    // it.
    RemoveChild(skipAll_);
    AddChild(skipAll_);
}

void CStoryScene::ShowClickPrompt() {
    // The no button in the child list means the question is up, and the prompt stays away then.
    if (!IsChild(no_)) AddChild(prompt_);
}

void CStoryScene::HideClickPrompt() {
    RemoveChild(prompt_);
}
