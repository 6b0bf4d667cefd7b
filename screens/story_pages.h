// The pages of the stories, one class each, built once for the whole run. Each decides its
// pictures, text and sounds and how they come in and go; the story player does the rest.
#pragma once

#include <cstdint>

#include "screens/story_player.h"

enum StoryPageName : int32_t {
    eIntroPage1 = 0,
    eIntroPage2,
    eIntroPage3, // in no story
    eIntroPage4,
    eIntroPage5,
    eMidGamePage1,
    eMidGamePage2,
    eMidGamePage3,
    eMidGamePage4,
    eMidGamePage5,
    eEndGamePage1,
    eEndGamePage2,
    eEndGamePage3,
    eEndGamePage4,
    eEndGamePage5,
    eStoryPageCount,
};

// Null outside 0..14.
CStoryPage* GetStoryPage(int32_t name);
// Every page as newly made, where the stories keep finding it.
void ResetStoryPages();

// A picture that appears, zooms to three quarters, then grows to the whole screen and fades.
class CZoomInPage : public CStoryPage {
public:
    bool IntroStep() override;
    bool OutroStep() override;
    void End() override;

protected:
    CZoomInPage(int32_t narration, int32_t loop) : narration_(narration), loop_(loop) {}
    void BeginPicture(int32_t image, int32_t x, int32_t y);

    int32_t narration_;
    int32_t loop_;
    int32_t a_ = 0;
    int32_t hold_ = 0;
};

class CIntroPage1 : public CZoomInPage {
public:
    CIntroPage1();
    void Begin() override;
};
class CIntroPage2 : public CZoomInPage {
public:
    CIntroPage2();
    void Begin() override;
};
class CIntroPage3 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    bool OutroStep() override;

private:
    int32_t a_ = 0;
};
class CIntroPage4 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    bool OutroStep() override;

private:
    int32_t a_ = 0;
};
class CIntroPage5 : public CStoryPage {
public:
    void Begin() override;
    void End() override;
    bool IntroStep() override;
    void OnSkip() override;
    bool OutroStep() override;
    void OnFrame() override;

private:
    int32_t a_ = 0, b_ = 0, c_ = 0;
};

// A mid-game page: one or two pictures fading in, a line fade speed and a narrator line.
class CMidGamePage : public CStoryPage {
public:
    bool IntroStep() override;

protected:
    CMidGamePage(int32_t fadeIn, float lineSpeed, int32_t narration)
        : fadeIn_(fadeIn), lineSpeed_(lineSpeed), narration_(narration) {}
    void BeginPictures(int32_t image, bool mask);
    // Fades the pictures out, turning the background to the colour; true once gone.
    bool FadeOutTo(mwkColor background, bool unload);

    int32_t fadeIn_;
    float lineSpeed_;
    int32_t narration_;
    int32_t a_ = 0, b_ = -1;
};

class CMidGamePage1 : public CMidGamePage {
public:
    CMidGamePage1();
    void Begin() override;
    bool OutroStep() override;

private:
    int32_t hold_ = 0;
};
class CMidGamePage2 : public CMidGamePage {
public:
    CMidGamePage2();
    void Begin() override;
    bool OutroStep() override;
};
class CMidGamePage3 : public CMidGamePage {
public:
    CMidGamePage3();
    void Begin() override;
    bool OutroStep() override;
};
class CMidGamePage4 : public CMidGamePage {
public:
    CMidGamePage4();
    void Begin() override;
    bool OutroStep() override;
};
class CMidGamePage5 : public CMidGamePage {
public:
    CMidGamePage5();
    void Begin() override;
    bool OutroStep() override;
};

class CEndGamePage1 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    bool OutroStep() override;

private:
    int32_t a_ = 0, b_ = 0;
};
class CEndGamePage2 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    bool OutroStep() override;

private:
    int32_t a_ = 0, b_ = 0;
};
class CEndGamePage3 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    void OnSkip() override;
    bool OutroStep() override;
    void OnFrame() override;

private:
    int32_t a_ = 0;
    int32_t peeps_[4] = {};
    int32_t leaf_ = 0;
    int32_t frame_ = 0;
    int32_t frameCount_ = 5;
};
class CEndGamePage4 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    void OnFrame() override;

private:
    int32_t a_ = 0;
    int32_t leaf_ = 0;
    int32_t frame_ = 0;
    int32_t frameCount_ = 5;
};
class CEndGamePage5 : public CStoryPage {
public:
    void Begin() override;
    bool IntroStep() override;
    bool OutroStep() override;

private:
    int32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};
