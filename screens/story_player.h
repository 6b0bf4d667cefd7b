// The story player: the four illustrated slideshows (0 introduction, 1 arrival, 2 mid-game,
// 3 ending) that the story screen drives frame by frame. Pages stack picture layers with alpha,
// scale and move tweens, reveal their text lines one after another and queue a narrator line,
// for which the music dips. Everything counts frames, so a showing is deterministic.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

enum StoryPhase : int32_t {
    eStoryIntro = 0,
    eStoryRevealLines = 1,
    eStoryWaitForClick = 2,
    eStoryOutro = 3,
};

// One picture on the story screen; index 0 is drawn first.
struct StoryLayer {
    int32_t image = 0;
    int32_t frame = 0;
    float x = 0.0f, y = 0.0f; // top-left corner, screen pixels
    float alpha = 1.0f;
    float scale = 1.0f;
    bool alphaActive = false;
    float alphaTarget = 1.0f;
    int32_t alphaFrames = 0;
    bool scaleActive = false;
    float scaleTarget = 1.0f;
    int32_t scaleFrames = 0;
    bool moveActive = false;
    float moveX = 0.0f, moveY = 0.0f;
    int32_t moveFrames = 0;
};

// A page of a story; the player calls these, the defaults do nothing and end their phase.
class CStoryPage {
public:
    virtual ~CStoryPage() = default;
    virtual void Begin() {}
    virtual void End() {}
    virtual bool IntroStep() { return true; }
    virtual void OnSkip() {}
    virtual bool OutroStep() { return true; }
    virtual void OnFrame() {}
};

class CStoryPlayer {
public:
    static constexpr int32_t kStoryCount = 4;
    static constexpr int32_t kMaxPages = 5;
    static constexpr int32_t kMaxLines = 15;
    static constexpr int32_t kMaxLayers = 16;

    // Puts the pages into the four stories.
    CStoryPlayer();
    // Four empty stories, for a player whose pages are given by hand.
    struct NoPages {};
    explicit CStoryPlayer(NoPages) {}

    void SetStory(int32_t story);
    int32_t GetStory() const { return story_; }
    // Past five pages (or for a story outside 0..3) nothing is stored.
    void AddPage(int32_t story, CStoryPage* page);
    int32_t GetPageCount(int32_t story) const;

    // The story screen's side.
    void Enter();
    void Leave();
    void Update();
    void Draw();
    void OnClick();

    // The pages' side. A layer or line past the capacity is refused (-1 for a layer); an index
    // that names no layer is ignored, and reads as 0.
    int32_t AddStoryLayer(int32_t image, int32_t x, int32_t y, int32_t frame);
    void SetLayerFrame(int32_t layer, int32_t frame);
    void SetLayerAlpha(int32_t layer, float alpha);
    void SetLayerScale(int32_t layer, float scale);
    void SetLayerPosition(int32_t layer, int32_t x, int32_t y);
    // Each starts a tween unless one of its kind already runs on the layer.
    void FadeLayer(int32_t layer, float alpha, int32_t frames);
    void ScaleLayer(int32_t layer, float scale, int32_t frames);
    void MoveLayer(int32_t layer, int32_t x, int32_t y, int32_t frames);
    float GetLayerAlpha(int32_t layer) const;
    float GetLayerScale(int32_t layer) const;
    int32_t GetLayerX(int32_t layer) const;
    int32_t GetLayerY(int32_t layer) const;
    void AddStoryLine(int32_t text);
    void SetTextPosition(int32_t x, int32_t y) { textPosition_ = mwkPoint(x, y); }
    void SetLineFadeSpeed(float perFrame) { lineFadeSpeed_ = perFrame; }
    void SetBackgroundColor(mwkColor colour) { background_ = colour; }
    void SetNarration(int32_t sound);
    bool AllLinesShown() const { return currentLine_ >= lineCount_; }
    bool WasClicked() const { return clicked_; }
    void ShowYesNo();

    // For looking on.
    int32_t GetPageIndex() const { return page_; }
    StoryPhase GetPhase() const { return phase_; }
    float GetLineFade() const { return lineFade_; }
    float GetLineFadeSpeed() const { return lineFadeSpeed_; }
    int32_t GetCurrentLine() const { return currentLine_; }
    int32_t GetLineCount() const { return lineCount_; }
    int32_t GetLine(int32_t k) const { return k >= 0 && k < lineCount_ ? lines_[k] : -1; }
    int32_t GetLayerCount() const { return layerCount_; }
    const StoryLayer* GetLayer(int32_t layer) const;
    int32_t GetNarration() const { return narration_; }
    bool IsNarrationStarted() const { return narrationStarted_; }
    mwkColor GetBackgroundColor() const { return background_; }
    mwkPoint GetTextPosition() const { return textPosition_; }

private:
    struct Story {
        int32_t pageCount = 0;
        CStoryPage* pages[kMaxPages] = {};
    };

    void GoToStoryPage(int32_t page);
    CStoryPage* CurrentPage() const;
    StoryLayer* Layer(int32_t layer);
    void ReleaseLayers();
    void FinishTweens();
    void StepTweens();
    void StepNarration();
    void StartNarration(float voice);

    Story stories_[kStoryCount];
    int32_t story_ = 0;
    int32_t page_ = 0;
    StoryPhase phase_ = eStoryIntro;
    float lineFade_ = 0.0f;
    int32_t currentLine_ = 0;
    float lineFadeSpeed_ = 0.01f;
    mwkColor background_ = mwkColor(0, 0, 0, 255);
    mwkColor textColour_ = mwkColor(255, 255, 255, 255);
    mwkPoint textPosition_;
    int32_t lines_[kMaxLines] = {};
    int32_t lineCount_ = 0;
    StoryLayer layers_[kMaxLayers];
    int32_t layerCount_ = 0;
    bool clicked_ = false;
    int32_t narration_ = -1;
    bool narrationStarted_ = false;
};

CStoryPlayer& GetStoryPlayer();
