// The story player: which of the four stories (0 introduction, 1 arrival, 2 mid-game, 3 ending)
// the story screen shows next.
#pragma once

#include <cstdint>

class CStoryPlayer {
public:
    void SetStory(int32_t story);
    int32_t GetStory() const { return story_; }

private:
    int32_t story_ = 0;
};

CStoryPlayer& GetStoryPlayer();
