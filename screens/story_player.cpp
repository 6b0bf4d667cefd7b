/*
 * Runs a slideshow page by page as a machine of four phases: the page's intro, its text lines
 * fading in, a wait for a click, and the page's outro, after which the next page begins. Update
 * moves it on by one frame: the page's own code first, then the layer tweens, then narrator and
 * music. The pages' hooks fill the player with layers, lines and a narration, and Draw only reads
 * that state. SetStory comes before Enter, which opens the first page of the chosen story; Leave
 * stops the sound and gives the images back.
 */
#include "screens/story_player.h"

#include "engine/mwk_image.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/sound_ids.h"
#include "screens/story_pages.h"
#include "screens/story_scene.h"

namespace {

// Music louder than this is lowered to it before the narrator speaks; quieter music is left alone.
// From 0.5, at kVolumeStep a frame, that takes about six frames.
constexpr float kDuckedVolume = 0.2f;
constexpr float kVolumeStep = 0.05f;
// With the voice setting at or below this, a queued narration is not started and the music does
// not dip.
constexpr float kVoiceFloor = 0.1f;
constexpr float kOutroFadeStep = 0.04f;
constexpr int32_t kLineSpacing = 24;

// One tween step: equal steps that land exactly on the target on the last frame.
void Step(float& value, float target, int32_t& framesLeft, bool& active) {
    // Dividing the remaining distance by the remaining frames keeps the steps equal: 0 to 1 in 4
    // frames adds 1/4 of 1, 1/3 of 0.75, 1/2 of 0.5, then the rest. A count of zero or less skips
    // the division and jumps to the target below.
    if (framesLeft > 0) value += (target - value) / static_cast<float>(framesLeft);
    --framesLeft;
    if (framesLeft < 1) {
        value = target;
        active = false;
    }
}

int32_t ToByte(float fade) {
    return static_cast<int32_t>(fade * 255.0f);
}

} // namespace

CStoryPlayer::CStoryPlayer() {
    AddPage(0, GetStoryPage(eIntroPage1));
    AddPage(0, GetStoryPage(eIntroPage2));
    AddPage(1, GetStoryPage(eIntroPage4));
    AddPage(1, GetStoryPage(eIntroPage5));
    // The loops need the page names of a story to stay consecutive in the enum. Five pages fill a
    // story to kMaxPages, so a sixth would be dropped by AddPage.
    for (int32_t p = eMidGamePage1; p <= eMidGamePage5; ++p)
        AddPage(2, GetStoryPage(p));
    for (int32_t p = eEndGamePage1; p <= eEndGamePage5; ++p)
        AddPage(3, GetStoryPage(p));
}

void CStoryPlayer::SetStory(int32_t story) {
    story_ = story;
}

// Pages play in the order they are added. Only the pointer is kept and the player does not delete
// it, so a page must outlive its use here.
void CStoryPlayer::AddPage(int32_t story, CStoryPage* page) {
    if (story < 0 || story >= kStoryCount || !page) return;
    Story& s = stories_[story];
    if (s.pageCount >= kMaxPages) return;
    s.pages[s.pageCount++] = page;
}

int32_t CStoryPlayer::GetPageCount(int32_t story) const {
    return story >= 0 && story < kStoryCount ? stories_[story].pageCount : 0;
}

CStoryPage* CStoryPlayer::CurrentPage() const {
    if (story_ < 0 || story_ >= kStoryCount) return nullptr;
    const Story& s = stories_[story_];
    return page_ >= 0 && page_ < s.pageCount ? s.pages[page_] : nullptr;
}

StoryLayer* CStoryPlayer::Layer(int32_t layer) {
    return layer >= 0 && layer < layerCount_ ? &layers_[layer] : nullptr;
}

const StoryLayer* CStoryPlayer::GetLayer(int32_t layer) const {
    return layer >= 0 && layer < layerCount_ ? &layers_[layer] : nullptr;
}

// Layer indices handed out by AddStoryLayer mean nothing after this, since the next layer added is
// number 0 again.
void CStoryPlayer::ReleaseLayers() {
    for (int32_t k = 0; k < layerCount_; ++k)
        GetImageBank()->ReleaseImage(layers_[k].image, false);
    layerCount_ = 0;
}

void CStoryPlayer::Enter() {
    page_ = 0;
    // The background is reset here and not in GoToStoryPage, so a colour set by one page stays for
    // the following ones until a page changes it.
    background_ = mwkColor(0, 0, 0, 255);
    textColour_ = mwkColor(255, 255, 255, 255);
    clicked_ = false;
    // Cleared before GoToStoryPage, which would otherwise stop a narration remembered from an
    // earlier showing.
    narration_ = -1;
    narrationStarted_ = false;
    GoToStoryPage(0);
}

void CStoryPlayer::GoToStoryPage(int32_t page) {
    if (narration_ >= 0) GetSoundBank().StopSound(narration_);
    const int32_t count = GetPageCount(story_);
    // Runs for the last page too, when page equals count, so that page also gets its End before
    // the scene closes.
    if (page > 0 && page - 1 < count) stories_[story_].pages[page - 1]->End();
    CStoryScene* scene = CStoryScene::GetInstance();
    // This also catches a story out of range, whose count is 0, before stories_ is indexed below.
    if (page >= count) {
        SetSceneActive(scene, false);
        return;
    }
    // The last page has no skip button, except in story 0, where it stays to the end.
    if (story_ != 0 && page == count - 1)
        scene->HideSkipAll();
    else
        scene->ShowSkipAll();
    phase_ = eStoryIntro;
    currentLine_ = 0;
    lineFade_ = 0.0f;
    lineFadeSpeed_ = 0.01f;
    textPosition_ = mwkPoint(0, 0);
    lineCount_ = 0;
    clicked_ = false;
    narration_ = -1;
    // The old layers and all per-page state must be gone before Begin, which sets up the new page;
    // a reset after it would wipe what the page has just added.
    ReleaseLayers();
    stories_[story_].pages[page]->Begin();
}

void CStoryPlayer::Leave() {
    GetSoundBank().StopSound(-1);
    // The story may be left while the music is still lowered for the narrator, so the player's own
    // setting is put back.
    GetMusicPlayer().SetMusicVolume(GetGameState()->payload.musicVolume);
    for (int32_t id = eSound_Narrator_Intro_1; id <= eSound_Narrator_End_5; ++id)
        GetSoundBank().UnloadSound(id);
    ReleaseLayers();
}

void CStoryPlayer::Update() {
    if (CStoryPage* page = CurrentPage()) page->OnFrame();
    // The prompt is taken away every frame and put back only in the waiting phase, so no other
    // phase has to remember to hide it.
    CStoryScene::GetInstance()->HideClickPrompt();
    switch (phase_) {
    case eStoryIntro:
        if (CStoryPage* page = CurrentPage(); page && page->IntroStep()) phase_ = eStoryRevealLines;
        break;
    case eStoryRevealLines:
        lineFade_ += lineFadeSpeed_;
        // Each line takes a full fade, and one more full period passes after the last line before
        // the click is awaited. With two lines at 0.01 a frame that is about 300 frames; with no
        // lines, about 100.
        if (lineFade_ >= 1.0f) {
            if (currentLine_ < lineCount_) {
                lineFade_ = 0.0f;
                ++currentLine_;
            } else {
                phase_ = eStoryWaitForClick;
            }
        }
        break;
    case eStoryWaitForClick:
        CStoryScene::GetInstance()->ShowClickPrompt();
        break;
    case eStoryOutro:
        if (CStoryPage* page = CurrentPage(); !page || page->OutroStep()) {
            ++page_;
            GoToStoryPage(page_);
        }
        lineFade_ -= kOutroFadeStep;
        if (lineFade_ < 0.0f) lineFade_ = 0.0f;
        break;
    }
    // Tweens step after the page's code, so one started by a hook in this frame already moves in
    // this frame.
    StepTweens();
    StepNarration();
}

void CStoryPlayer::StepTweens() {
    for (int32_t k = 0; k < layerCount_; ++k) {
        StoryLayer& l = layers_[k];
        if (l.alphaActive) Step(l.alpha, l.alphaTarget, l.alphaFrames, l.alphaActive);
        if (l.scaleActive) Step(l.scale, l.scaleTarget, l.scaleFrames, l.scaleActive);
        if (l.moveActive) {
            bool xActive = true, yActive = true;
            // Both axes share one frame count, but Step counts down what it is given; separate
            // copies keep a move from using up two frames at once.
            int32_t xFrames = l.moveFrames, yFrames = l.moveFrames;
            Step(l.x, l.moveX, xFrames, xActive);
            Step(l.y, l.moveY, yFrames, yActive);
            l.moveFrames = xFrames;
            l.moveActive = xActive;
        }
    }
}

void CStoryPlayer::StartNarration(float voice) {
    GetSoundBank().PlaySoundEx(narration_, false, voice);
    narrationStarted_ = true;
}

// Lowers the music, plays the queued narration once, and clears narration_ when the sound has
// ended, which lets the music climb back to the player's setting.
void CStoryPlayer::StepNarration() {
    CMusicPlayer& music = GetMusicPlayer();
    const GameSavePayload& settings = GetGameState()->payload;
    float current = music.GetVolume();
    const float voice = settings.voiceVolume;
    if (narration_ >= 0 && voice > kVoiceFloor) {
        if (current > kDuckedVolume) {
            current -= kVolumeStep;
            if (current < kDuckedVolume) {
                current = kDuckedVolume;
                StartNarration(voice);
            }
            music.SetMusicVolume(current);
        } else if (narrationStarted_) {
            if (!GetSoundBank().IsSoundPlaying(narration_)) narration_ = -1;
        } else {
            // Reached when the music was already at or below the ducked level, or came down to
            // exactly that level without passing it, so the start above did not happen.
            StartNarration(voice);
        }
    } else if (current < settings.musicVolume) {
        current += kVolumeStep;
        if (current > settings.musicVolume) current = settings.musicVolume;
        music.SetMusicVolume(current);
    }
}

void CStoryPlayer::FinishTweens() {
    for (int32_t k = 0; k < layerCount_; ++k) {
        StoryLayer& l = layers_[k];
        if (l.alphaActive) l.alpha = l.alphaTarget;
        if (l.scaleActive) l.scale = l.scaleTarget;
        if (l.moveActive) {
            l.x = l.moveX;
            l.y = l.moveY;
        }
        l.alphaActive = l.scaleActive = l.moveActive = false;
    }
}

// A click while waiting starts the outro. An earlier one completes the page at once: tweens jump
// to their targets, all lines show and the wait begins. During the outro it only finishes the
// running tweens and sets clicked_, which the page can read through WasClicked.
void CStoryPlayer::OnClick() {
    if (phase_ == eStoryWaitForClick) {
        lineFade_ = 1.0f;
        phase_ = eStoryOutro;
        clicked_ = false;
        return;
    }
    // Comes before OnSkip, so whatever the page sets there has the last word over the tween
    // targets.
    FinishTweens();
    if (phase_ != eStoryOutro) {
        if (CStoryPage* page = CurrentPage()) page->OnSkip();
        currentLine_ = lineCount_;
        phase_ = eStoryWaitForClick;
    }
    clicked_ = true;
}

void CStoryPlayer::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const mwkRect all(0, 0, screen->GetWidth(), screen->GetHeight());
    screen->FillRect(&all, background_);
    CImageBank* bank = GetImageBank();
    for (int32_t k = 0; k < layerCount_; ++k) {
        const StoryLayer& l = layers_[k];
        mwkFrameStrip* sheet = bank->GetImageSheet(l.image);
        if (!sheet) continue;
        const int32_t percent = static_cast<int32_t>(l.scale * 100.0f);
        if (l.moveActive) {
            screen->DrawFrameScaledAlpha(sheet, static_cast<int32_t>(l.x),
                                         static_cast<int32_t>(l.y), l.frame, l.alpha, percent,
                                         false);
        } else {
            const float w = static_cast<float>(sheet->GetFrameWidth());
            const float h = static_cast<float>(sheet->GetFrameHeight());
            // The shift uses the target scale, not the current one, so the corner stays put while
            // the picture zooms. For a 400 pixel wide frame and a target of 0.75 it is 50 pixels
            // to the left.
            const float t = l.scaleTarget;
            screen->DrawFrameScaledAlpha(sheet, static_cast<int32_t>(l.x - w * (1.0f - t) / 2.0f),
                                         static_cast<int32_t>(l.y - h * (1.0f - t) / 2.0f), l.frame,
                                         l.alpha, percent, true);
        }
    }
    if (phase_ == eStoryIntro) return;
    mwkFont* font = GetTextManager()->GetFont(eFontFirst);
    for (int32_t i = 0; i < lineCount_; ++i) {
        mwkColor colour = textColour_;
        if (phase_ == eStoryRevealLines) {
            // Lines before currentLine_ are drawn in full, the current one at its fade, and later
            // ones not yet.
            if (i > currentLine_) break;
            if (i == currentLine_) {
                if (lineFade_ == 0.0f) break;
                colour.a = static_cast<uint8_t>(ToByte(lineFade_));
            }
        } else if (phase_ == eStoryOutro) {
            if (lineFade_ == 0.0f) break;
            colour.a = static_cast<uint8_t>(ToByte(lineFade_));
        }
        screen->DrawTextCentered(GetText(lines_[i]), textPosition_.x,
                                 textPosition_.y + kLineSpacing * i, colour, font);
    }
}

int32_t CStoryPlayer::AddStoryLayer(int32_t image, int32_t x, int32_t y, int32_t frame) {
    if (layerCount_ >= kMaxLayers) return -1;
    StoryLayer& l = layers_[layerCount_];
    // Slots are reused from page to page, so old tween flags and targets must be cleared.
    l = StoryLayer();
    l.image = image;
    l.frame = frame;
    l.x = static_cast<float>(x);
    l.y = static_cast<float>(y);
    return layerCount_++;
}

void CStoryPlayer::SetLayerFrame(int32_t layer, int32_t frame) {
    if (StoryLayer* l = Layer(layer)) l->frame = frame;
}

void CStoryPlayer::SetLayerAlpha(int32_t layer, float alpha) {
    if (StoryLayer* l = Layer(layer)) l->alpha = alpha;
}

void CStoryPlayer::SetLayerScale(int32_t layer, float scale) {
    if (StoryLayer* l = Layer(layer)) l->scale = scale;
}

void CStoryPlayer::SetLayerPosition(int32_t layer, int32_t x, int32_t y) {
    if (StoryLayer* l = Layer(layer)) {
        l->x = static_cast<float>(x);
        l->y = static_cast<float>(y);
    }
}

void CStoryPlayer::FadeLayer(int32_t layer, float alpha, int32_t frames) {
    StoryLayer* l = Layer(layer);
    // A page may repeat the same call every frame without restarting the count; a different target
    // given meanwhile is ignored. ScaleLayer and MoveLayer work the same way.
    if (!l || l->alphaActive) return;
    l->alphaActive = true;
    l->alphaTarget = alpha;
    l->alphaFrames = frames;
}

void CStoryPlayer::ScaleLayer(int32_t layer, float scale, int32_t frames) {
    StoryLayer* l = Layer(layer);
    if (!l || l->scaleActive) return;
    l->scaleActive = true;
    l->scaleTarget = scale;
    l->scaleFrames = frames;
}

void CStoryPlayer::MoveLayer(int32_t layer, int32_t x, int32_t y, int32_t frames) {
    StoryLayer* l = Layer(layer);
    if (!l || l->moveActive) return;
    l->moveActive = true;
    l->moveX = static_cast<float>(x);
    l->moveY = static_cast<float>(y);
    l->moveFrames = frames;
}

float CStoryPlayer::GetLayerAlpha(int32_t layer) const {
    const StoryLayer* l = GetLayer(layer);
    return l ? l->alpha : 0.0f;
}

float CStoryPlayer::GetLayerScale(int32_t layer) const {
    const StoryLayer* l = GetLayer(layer);
    return l ? l->scale : 0.0f;
}

int32_t CStoryPlayer::GetLayerX(int32_t layer) const {
    const StoryLayer* l = GetLayer(layer);
    return l ? static_cast<int32_t>(l->x) : 0;
}

int32_t CStoryPlayer::GetLayerY(int32_t layer) const {
    const StoryLayer* l = GetLayer(layer);
    return l ? static_cast<int32_t>(l->y) : 0;
}

void CStoryPlayer::AddStoryLine(int32_t text) {
    if (lineCount_ >= kMaxLines) return;
    lines_[lineCount_++] = text;
}

void CStoryPlayer::SetNarration(int32_t sound) {
    narration_ = sound;
    narrationStarted_ = false;
}

void CStoryPlayer::ShowYesNo() {
    CStoryScene::GetInstance()->ShowYesNo();
}

CStoryPlayer& GetStoryPlayer() {
    static CStoryPlayer player;
    return player;
}
