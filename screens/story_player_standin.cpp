// Stand-in until the story player is built: it only keeps the choice.
#include "screens/story_player.h"

void CStoryPlayer::SetStory(int32_t story) {
    story_ = story;
}

CStoryPlayer& GetStoryPlayer() {
    static CStoryPlayer player;
    return player;
}
