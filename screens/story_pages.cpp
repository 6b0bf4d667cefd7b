/*
 * Holds the script of each story page: the pictures, lines and sounds it brings on and how they
 * move. Begin sets a page up, and the intro and outro steps return false until their goal is
 * reached, then true. The steps ask the shared story player how far a layer has come, so a layer's
 * position, scale or alpha doubles as the page's progress. Layers are known by the numbers the
 * player returned in Begin, which must therefore run before the steps. The pages themselves are
 * one static set that GetStoryPage hands out and ResetStoryPages renews.
 */
#include "screens/story_pages.h"

#include "engine/mwk_random.h"
#include "engine/mwk_remake.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"

namespace {

constexpr int32_t kHoldFrames = 90;
constexpr int32_t kMenuTrack = 0;
constexpr int32_t kRunesTrack = 2;
constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkColor kBlack(0, 0, 0, 255);

CStoryPlayer& Player() {
    return GetStoryPlayer();
}

CSoundBank& Sounds() {
    return GetSoundBank();
}

void Lines(std::initializer_list<int32_t> texts) {
    for (int32_t t : texts)
        Player().AddStoryLine(t);
}

// Alpha 0 from the start lets a later FadeLayer bring the picture in.
int32_t HiddenLayer(int32_t image, int32_t x, int32_t y) {
    const int32_t layer = Player().AddStoryLayer(image, x, y, 0);
    Player().SetLayerAlpha(layer, 0.0f);
    return layer;
}

// Counts one more frame of waiting; true once three seconds passed or the player clicked.
bool Held(int32_t& hold) {
    // The count belongs to the caller and has to be zeroed in Begin, because the page objects
    // outlive a showing and would otherwise keep the old count.
    ++hold;
    return hold >= kHoldFrames || Player().WasClicked();
}

void PlayTrackFresh(int32_t track) {
    GetMusicPlayer().StopMusic();
    GetMusicPlayer().PlayTrack(track);
}

// The next leg of a path starts when the layer's x stands at the leg's start.
struct Leg {
    int32_t startX;
    int32_t x, y;
    int32_t frames;
};

// A leg starts when x equals its startX exactly, so each leg has to end at the x where the next
// begins: in kFall the first leg ends at 347, the second leg's start. A changed end without a
// changed start would leave the layer standing.
template <size_t N> void FollowPath(int32_t layer, const Leg (&legs)[N]) {
    for (const Leg& leg : legs)
        if (Player().GetLayerX(layer) == leg.startX)
            Player().MoveLayer(layer, leg.x, leg.y, leg.frames);
}

// One step down or up, with equal chance.
int32_t RandomStep() {
    return Random(2) == 0 ? -1 : 1;
}

} // namespace

// --- The zooming pictures of the introduction ---

void CZoomInPage::BeginPicture(int32_t image, int32_t x, int32_t y) {
    a_ = HiddenLayer(image, x, y);
    Player().SetLayerScale(a_, 0.0f);
    hold_ = 0;
}

bool CZoomInPage::IntroStep() {
    // The same requests go out on every call until the step is done, so the player has to take a
    // repeated one as the move already under way. This holds for the other steps too.
    Player().FadeLayer(a_, 1.0f, 30);
    Player().ScaleLayer(a_, 0.75f, 60);
    // The fade is over after 30 frames but the narration waits for the 60 of the zoom. The
    // comparison is exact and counts on the player landing on the very value asked for.
    if (Player().GetLayerScale(a_) != 0.75f) return false;
    Player().SetNarration(narration_);
    return true;
}

// Three stages told apart by the layer's state: up to scale 1.0 the picture grows and moves to the
// corner, then it is held, then it fades. True comes back only at alpha 0.
bool CZoomInPage::OutroStep() {
    if (Player().GetLayerScale(a_) != 1.0f) {
        Player().MoveLayer(a_, 0, 0, 60);
        Player().ScaleLayer(a_, 1.0f, 60);
        return false;
    }
    if (!Held(hold_)) return false;
    Player().FadeLayer(a_, 0.0f, 30);
    return Player().GetLayerAlpha(a_) == 0.0f;
}

void CZoomInPage::End() {
    Sounds().StopSound(loop_);
    Sounds().UnloadSound(narration_);
}

CIntroPage1::CIntroPage1() : CZoomInPage(eSound_Narrator_Intro_1, eSound_BirdsLoop) {}

void CIntroPage1::Begin() {
    BeginPicture(eImage_Image1Page1, 10, 130);
    Player().SetTextPosition(400, 24);
    Lines({eIntroPage1Line1, eIntroPage1Line2});
    Sounds().PlaySoundEx(eSound_BirdsLoop, true, 0.3f);
    // Menu music that is already playing carries on without a break; anything else gives way to
    // it.
    if (!GetMusicPlayer().IsCurrentTrack(kMenuTrack)) PlayTrackFresh(kMenuTrack);
}

CIntroPage2::CIntroPage2() : CZoomInPage(eSound_Narrator_Intro_2, eSound_OCEAN) {}

void CIntroPage2::Begin() {
    Sounds().PlaySoundEx(eSound_OCEAN, true, 0.3f);
    BeginPicture(eImage_Image1Page2, 38, 29);
    Player().SetTextPosition(400, 486);
    Lines({eIntroPage2Line1, eIntroPage2Line2, eIntroPage2Line3, eIntroPage2Line4});
}

void CIntroPage3::Begin() {
    // At x = 800 the picture stands just past the right edge, from where IntroStep slides it in.
    a_ = Player().AddStoryLayer(eImage_Image1Page3, 800, 0, 0);
    Player().SetTextPosition(635, 200);
    Sounds().PlaySoundEx(eSound_Thunder, false, 1.0f);
    Sounds().PlaySoundEx(eSound_Wind, false, 0.3f);
}

bool CIntroPage3::IntroStep() {
    Player().MoveLayer(a_, 0, 0, 30);
    if (Player().GetLayerX(a_) != 0) return false;
    Player().SetLineFadeSpeed(0.03f);
    Player().SetNarration(eSound_Narrator_Intro_3);
    return true;
}

bool CIntroPage3::OutroStep() {
    Player().FadeLayer(a_, 0.0f, 30);
    // The narration is unloaded only once the picture is gone.
    if (Player().GetLayerAlpha(a_) != 0.0f) return false;
    Sounds().UnloadSound(eSound_Narrator_Intro_3);
    return true;
}

// --- The arrival ---

void CIntroPage4::Begin() {
    a_ = HiddenLayer(eImage_Image1Page4, 0, 131);
    Player().SetTextPosition(400, 40);
    Lines({eIntroPage4Line1, eIntroPage4Line2, eIntroPage4Line3, eIntroPage4Line4});
    Sounds().PlaySound(eSound_BranchTear);
}

bool CIntroPage4::IntroStep() {
    Player().FadeLayer(a_, 1.0f, 30);
    if (Player().GetLayerAlpha(a_) != 1.0f) return false;
    Player().SetNarration(eSound_Narrator_Intro_4);
    return true;
}

bool CIntroPage4::OutroStep() {
    Player().FadeLayer(a_, 0.0f, 30);
    Sounds().StopSound(eSound_OCEAN);
    return Player().GetLayerAlpha(a_) == 0.0f;
}

void CIntroPage5::Begin() {
    Sounds().PlaySoundEx(eSound_TwistedChimes, false, 0.6f);
    Player().SetNarration(eSound_Narrator_Intro_5);
    a_ = HiddenLayer(eImage_Image1Page5, 0, 0);
    b_ = HiddenLayer(eImage_Image1Page5Hands, 0, 0);
    c_ = Player().AddStoryLayer(eImage_Image1Page5mask, 0, 467, 0);
    Player().SetTextPosition(400, 470);
    Lines({eIntroPage5Line1, eIntroPage5Line2, eIntroPage5Line3, eIntroPage5Line6});
}

bool CIntroPage5::IntroStep() {
    Player().FadeLayer(a_, 1.0f, 30);
    Player().FadeLayer(b_, 1.0f, 30);
    // The hands wait for the picture to be fully in, then take 180 frames down to y = 467, the
    // mask's own place.
    if (Player().GetLayerAlpha(a_) == 1.0f) Player().MoveLayer(b_, 0, 467, 180);
    if (Player().GetLayerY(b_) != 467) return false;
    OnSkip();
    return true;
}

// Moves the hands and the mask to y = 600, just below the screen. IntroStep ends with the same
// call, so a page that was skipped and one that ran its course have the same layout.
void CIntroPage5::OnSkip() {
    Player().SetLayerPosition(b_, 0, 600);
    Player().SetLayerPosition(c_, 0, 600);
}

void CIntroPage5::OnFrame() {
    // Checked on each frame, so the question comes up only when the last line is there to be
    // answered.
    if (Player().AllLinesShown()) Player().ShowYesNo();
}

bool CIntroPage5::OutroStep() {
    Player().FadeLayer(a_, 0.0f, 30);
    return Player().GetLayerAlpha(a_) == 0.0f;
}

void CIntroPage5::End() {
    Sounds().StopSound(eSound_TwistedChimes);
    Sounds().UnloadSound(eSound_Narrator_Intro_5);
}

// --- The runes ---

void CMidGamePage::BeginPictures(int32_t image, bool mask) {
    a_ = HiddenLayer(image, 0, 0);
    // The steps pass b_ on unchecked, so -1 reaches the player on pages without a mask and has to
    // be harmless there.
    b_ = mask ? HiddenLayer(eImage_Image1Page5mask, 0, 467) : -1;
    Player().SetTextPosition(400, 490);
}

bool CMidGamePage::IntroStep() {
    Player().FadeLayer(a_, 1.0f, fadeIn_);
    Player().FadeLayer(b_, 1.0f, fadeIn_);
    // Only a_ is asked, as b_ fades over the same number of frames.
    if (Player().GetLayerAlpha(a_) != 1.0f) return false;
    Player().SetLineFadeSpeed(lineSpeed_);
    Player().SetNarration(narration_);
    return true;
}

bool CMidGamePage::FadeOutTo(mwkColor background, bool unload) {
    Player().FadeLayer(a_, 0.0f, 30);
    Player().FadeLayer(b_, 0.0f, 30);
    // Set while the picture is still fading, so it fades into the colour the page chose, white or
    // black.
    Player().SetBackgroundColor(background);
    if (Player().GetLayerAlpha(a_) != 0.0f) return false;
    if (unload) Sounds().UnloadSound(narration_);
    return true;
}

CMidGamePage1::CMidGamePage1() : CMidGamePage(30, 0.008f, eSound_Narrator_MidGame_1) {}

void CMidGamePage1::Begin() {
    BeginPictures(eImage_MidgamePage1, false);
    hold_ = 0;
    Lines({eMidGamePage1Line1, eMidGamePage1Line2, eMidGamePage1Line3});
    PlayTrackFresh(kRunesTrack);
    Sounds().PlaySoundEx(eSound_Creek, true, 0.4f);
}

bool CMidGamePage1::OutroStep() {
    // Zoom and move both take 60 frames, so the scale alone tells when the two are over. The wait
    // and the fade follow on later calls.
    if (Player().GetLayerScale(a_) != 2.5f) {
        Player().ScaleLayer(a_, 2.5f, 60);
        Player().MoveLayer(a_, -850, -370, 60);
        return false;
    }
    if (!Held(hold_)) return false;
    return FadeOutTo(kWhite, true);
}

CMidGamePage2::CMidGamePage2() : CMidGamePage(80, 0.008f, eSound_Narrator_MidGame_2) {}

void CMidGamePage2::Begin() {
    BeginPictures(eImage_MidgamePage2, true);
    Lines({eMidGamePage2Line1, eMidGamePage2Line2, eMidGamePage2Line3});
    // The creek loop begins on the first of these pages and is stopped only here, so it carries
    // across the change of page.
    Sounds().StopSound(eSound_Creek);
}

bool CMidGamePage2::OutroStep() {
    return FadeOutTo(kBlack, true);
}

CMidGamePage3::CMidGamePage3() : CMidGamePage(30, 0.01f, eSound_Narrator_MidGame_3) {}

void CMidGamePage3::Begin() {
    BeginPictures(eImage_MidgamePage3, false);
    Lines({eMidGamePage3Line1, eMidGamePage3Line2, eMidGamePage3Line3});
    Sounds().PlaySoundEx(eSound_Bird2b, false, 0.4f);
}

bool CMidGamePage3::OutroStep() {
    // Fades by itself instead of through FadeOutTo, as this page has no mask and leaves the
    // background colour alone.
    Player().FadeLayer(a_, 0.0f, 30);
    return Player().GetLayerAlpha(a_) == 0.0f;
}

CMidGamePage4::CMidGamePage4() : CMidGamePage(30, 0.008f, eSound_Narrator_MidGame_4) {}

void CMidGamePage4::Begin() {
    BeginPictures(eImage_MidgamePage4, true);
    Lines({eMidGamePage4Line1, eMidGamePage4Line2, eMidGamePage4Line3});
    Sounds().PlaySoundEx(eSound_Chimes2, false, 0.7f);
}

bool CMidGamePage4::OutroStep() {
    return FadeOutTo(kWhite, true);
}

CMidGamePage5::CMidGamePage5() : CMidGamePage(30, 0.008f, eSound_Narrator_MidGame_5) {}

void CMidGamePage5::Begin() {
    BeginPictures(eImage_MidgamePage5, true);
    Lines({eMidGamePage5Line1, eMidGamePage5Line2, eMidGamePage5Line3});
    Sounds().PlaySound(eSound_Bees);
}

bool CMidGamePage5::OutroStep() {
    return FadeOutTo(kBlack, true);
}

// --- The ending ---

void CEndGamePage1::Begin() {
    a_ = HiddenLayer(eImage_Story3Page1, 0, 0);
    // The next page's picture waits here, hidden, for the cross-fade in OutroStep.
    b_ = HiddenLayer(eImage_Story3Page2, 0, 0);
    Player().SetTextPosition(400, 490);
    Lines({eEndGamePage1Line1});
    PlayTrackFresh(kMenuTrack);
}

bool CEndGamePage1::IntroStep() {
    Player().FadeLayer(a_, 1.0f, 30);
    if (Player().GetLayerAlpha(a_) != 1.0f) return false;
    Player().SetLineFadeSpeed(0.0075f);
    Player().SetNarration(eSound_Narrator_End_1);
    return true;
}

// Fades the two pictures across each other. The second page then begins with the same picture,
// fully shown at the same place, so the change of page does not show.
bool CEndGamePage1::OutroStep() {
    Player().FadeLayer(a_, 0.0f, 30);
    Player().FadeLayer(b_, 1.0f, 30);
    return Player().GetLayerAlpha(a_) == 0.0f;
}

void CEndGamePage2::Begin() {
    a_ = Player().AddStoryLayer(eImage_Story3Page2, 0, 0, 0);
    b_ = HiddenLayer(eImage_Story3Page3, 0, 0);
    Player().SetTextPosition(400, 490);
    Lines({eEndGamePage2Line1});
}

// The picture is in view from the start, so there is nothing to wait for and the narration begins
// on the first call.
bool CEndGamePage2::IntroStep() {
    Player().SetLineFadeSpeed(0.009f);
    Player().SetNarration(eSound_Narrator_End_2);
    return true;
}

// The same cross-fade as on the page before, this time to the picture the third page opens with.
bool CEndGamePage2::OutroStep() {
    Player().FadeLayer(a_, 0.0f, 30);
    Player().FadeLayer(b_, 1.0f, 30);
    return Player().GetLayerAlpha(a_) == 0.0f;
}

void CEndGamePage3::Begin() {
    a_ = Player().AddStoryLayer(eImage_Story3Page3, 0, 0, 0);
    const int32_t figures[4] = {eImage_Story3Page3Peep1, eImage_Story3Page3Peep2,
                                eImage_Story3Page3Peep3, eImage_Story3Page3Peep4};
    for (int k = 0; k < 4; ++k)
        peeps_[k] = HiddenLayer(figures[k], 0, 0);
    // x = 200 has to match the first startX in kFall, or the fall would not begin; y = -30 keeps
    // the leaf near the top edge until then.
    leaf_ = Player().AddStoryLayer(eImage_Story3Page3Leaf, 200, -30, 0);
    frame_ = 0;
    frameCount_ = 5;
    Player().FadeLayer(peeps_[0], 1.0f, 30);
    Player().SetTextPosition(400, 490);
    Lines({eEndGamePage3Line1, eEndGamePage3Line2, eEndGamePage3Line3});
}

bool CEndGamePage3::IntroStep() {
    // Each figure starts when the one before is four fifths in.
    for (int k = 1; k < 4; ++k)
        if (Player().GetLayerAlpha(peeps_[k - 1]) == 0.8f) Player().FadeLayer(peeps_[k], 1.0f, 30);
    // The figures come in one after another, so the last one being fully in means all four are.
    if (Player().GetLayerAlpha(peeps_[3]) != 1.0f) return false;
    Player().SetNarration(eSound_Narrator_End_3);
    return true;
}

// Shows all four figures at once, the state the staggered fades would have led to.
void CEndGamePage3::OnSkip() {
    for (int32_t p : peeps_)
        Player().SetLayerAlpha(p, 1.0f);
}

bool CEndGamePage3::OutroStep() {
    static constexpr Leg kFall[] = {
        {200, 347, 119, 20}, {347, 509, 192, 20}, {509, 657, 252, 20}, {657, 800, 283, 20}};
    FollowPath(leaf_, kFall);
    // The fall's last leg ends at 800, the right edge, and with the leaf gone the page is over.
    return Player().GetLayerX(leaf_) == 800;
}

void CEndGamePage3::OnFrame() {
    if (Random(100) >= 50) return;
    // Adding frameCount_ keeps the remainder from going negative: a step back from frame 0 gives
    // (0 - 1 + 5) % 5 = 4.
    frame_ = (frame_ + RandomStep() + frameCount_) % frameCount_;
    Player().SetLayerFrame(leaf_, frame_);
}

void CEndGamePage4::Begin() {
    a_ = Player().AddStoryLayer(eImage_Story3Page4, 0, 0, 0);
    // x = -220 is the first startX in kFlight, so the two have to be changed together.
    leaf_ = Player().AddStoryLayer(eImage_Story3Page4Leaf, -220, 115, 0);
    frame_ = 0;
    frameCount_ = 5;
    Player().SetTextPosition(400, 490);
    Lines({eEndGamePage4Line1});
}

bool CEndGamePage4::IntroStep() {
    static constexpr Leg kFlight[] = {{-220, 281, 153, 30}, {281, 398, 170, 7},
                                      {398, 464, 100, 9},   {464, 463, 101, 3},
                                      {463, 434, 131, 2},   {434, 800, 300, 20}};
    FollowPath(leaf_, kFlight);
    // The narration holds back until the leaf has reached the right edge.
    if (Player().GetLayerX(leaf_) != 800) return false;
    Player().SetLineFadeSpeed(0.011f);
    Player().SetNarration(eSound_Narrator_End_4);
    return true;
}

void CEndGamePage4::OnFrame() {
    const int32_t x = Player().GetLayerX(leaf_);
    const int32_t y = Player().GetLayerY(leaf_);
    if (Random(100) < 10) {
        // Left of 460 the random steps stay within frames 0 to 2, from there on within all five. A
        // step past an end turns back instead of wrapping: with a limit of 3, frame 2 + 1 becomes
        // 1, and so does 0 - 1.
        const int32_t limit = x >= 460 ? frameCount_ : 3;
        frame_ += RandomStep();
        if (frame_ < 0)
            frame_ = 1;
        else if (frame_ >= limit)
            frame_ = limit - 2;
    }
    // Where the leaf is decides how it turns, whatever the draw said.
    if (x >= 341 && x <= 397) {
        if (frame_ < 3) frame_ = 3;
    } else if (x >= 399 && x <= 469 && y < 160) {
        frame_ = 4;
    } else if (x > 470 && frame_ == 4) {
        frame_ = 3;
    }
    Player().SetLayerFrame(leaf_, frame_);
}

void CEndGamePage5::Begin() {
    a_ = Player().AddStoryLayer(eImage_Story3Page5, 0, 0, 0);
    // The hand starts below the screen and the mask beyond its right edge; both slide to the
    // corner in IntroStep.
    b_ = Player().AddStoryLayer(eImage_Story3Page5Hand, 0, 600, 0);
    c_ = Player().AddStoryLayer(eImage_Story3Page5Mask, 1200, 0, 0);
    d_ = Player().AddStoryLayer(eImage_Image1Page5mask, 0, 487, 0);
    Player().SetTextPosition(400, 490);
    Lines({eEndGamePage4Line1_Second});
    Sounds().PlaySound(eSound_TribalDrums);
}

// Returns true on the first call, so the narration starts while the hand and the mask are still
// sliding in.
bool CEndGamePage5::IntroStep() {
    Player().MoveLayer(b_, 0, 0, 60);
    Player().MoveLayer(c_, 0, 0, 60);
    Player().SetLineFadeSpeed(0.011f);
    Player().SetNarration(eSound_Narrator_End_5);
    return true;
}

bool CEndGamePage5::OutroStep() {
    for (int32_t layer : {a_, b_, c_})
        Player().FadeLayer(layer, 0.0f, 30);
    // The three layers fade over the same 30 frames, so a_ answers for all of them.
    return Player().GetLayerAlpha(a_) == 0.0f;
}

namespace {

// One object owns every page, so a single reset covers them all and whoever asks for a page must
// not delete it.
struct StoryPages {
    CIntroPage1 intro1;
    CIntroPage2 intro2;
    CIntroPage3 intro3;
    CIntroPage4 intro4;
    CIntroPage5 intro5;
    CMidGamePage1 mid1;
    CMidGamePage2 mid2;
    CMidGamePage3 mid3;
    CMidGamePage4 mid4;
    CMidGamePage5 mid5;
    CEndGamePage1 end1;
    CEndGamePage2 end2;
    CEndGamePage3 end3;
    CEndGamePage4 end4;
    CEndGamePage5 end5;
};

StoryPages& Pages() {
    // Built on first use and kept until the program ends.
    static StoryPages pages;
    return pages;
}

} // namespace

CStoryPage* GetStoryPage(int32_t name) {
    StoryPages& p = Pages();
    // The order has to follow the page numbers, as the number is the index. A list shorter than
    // eStoryPageCount would compile and leave null pointers at its end.
    CStoryPage* const pages[eStoryPageCount] = {
        &p.intro1, &p.intro2, &p.intro3, &p.intro4, &p.intro5, &p.mid1, &p.mid2, &p.mid3,
        &p.mid4,   &p.mid5,   &p.end1,   &p.end2,   &p.end3,   &p.end4, &p.end5};
    // A number outside the range gives null rather than a page, so the caller has to check.
    return name >= 0 && name < eStoryPageCount ? pages[name] : nullptr;
}

void ResetStoryPages() {
    mwkRemake(Pages());
}
