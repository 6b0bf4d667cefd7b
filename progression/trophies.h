// The trophies (achievements): 79 long-term goals. The tracker takes progress reports from all
// over the game, reaches a trophy when its count arrives at the goal, announces each newly
// reached trophy with a banner over the island screen, draws the rows of the trophies list and
// keeps its records in the saved game.
#pragma once

#include <cstdint>
#include <string>

#include "game/image_bank.h"
#include "ids/trophy_ids.h"

// One row of the built-in table, in id order.
struct AchievementDef {
    int32_t index; // equal to the row's place
    int32_t goal;  // the progress at which the trophy is reached
    int32_t image; // the same picture in every row; nothing reads it
    int32_t unused;
    int32_t titleText;
    int32_t descriptionText;
};

// The row of an id 0..78.
const AchievementDef& GetAchievementDef(int32_t id);

struct AchievementRecord {
    uint8_t reached = 0; // once set it stays until the game is reset
    int32_t progress = 0;
    int32_t timeReached = 0; // game seconds
};

constexpr int32_t kAchievementRecordSize = 12;
constexpr int32_t kAchievementBlockSize = eAchievementCount * kAchievementRecordSize; // 948
static_assert(kAchievementBlockSize == 948);

// How long one banner shows on the millisecond clock, and its fade at the end.
constexpr uint32_t kAchievementBannerMs = 3500;
constexpr uint32_t kAchievementBannerFadeMs = 1000;

class CAchievementTracker {
public:
    CAchievementTracker(); // runs ResetAchievements
    CAchievementTracker(const CAchievementTracker&) = delete;
    CAchievementTracker& operator=(const CAchievementTracker&) = delete;

    // Ids outside 0..78 are ignored (answer no, 0 or -1).
    void AddAchievementProgress(int32_t id, int32_t amount);
    void ReachAchievement(int32_t id);
    // Callers clear and then add a current count, so the progress follows that count.
    void ClearAchievementProgress(int32_t id);
    bool IsAchievementReached(int32_t id) const;
    int32_t GetAchievementPercent(int32_t id) const;
    int32_t CountReachedAchievements() const;
    int32_t GetAchievementTime(int32_t id) const;

    // New game: flags and progress cleared (the times stay), the notices and the banner too.
    void ResetAchievements();
    bool SaveAchievements(uint8_t* block) const;
    // Takes whatever the block holds; never refuses.
    bool LoadAchievements(const uint8_t* block);
    // Every record, the notices and the banner's state.
    std::string Dump() const;

    // The queue of reached trophies still to be announced, packed from the front.
    void ClearAchievementNotices();
    void PushAchievementNotice(int32_t id); // dropped when the queue is full
    int32_t PopAchievementNotice();         // -1 when empty

    // Once per drawn island frame; hide while paused or beneath a modal dialog.
    void UpdateAchievementBanner(bool hide);
    // One row of the trophies list (bannerMode false, alpha 1.0) or the banner.
    void DrawAchievementRow(int32_t x, int32_t y, int32_t id, bool bannerMode, float alpha);

    const AchievementRecord& GetRecord(int32_t id) const; // id 0..78
    int32_t GetNotice(int32_t entry) const;               // -1 free (or outside the queue)
    uint32_t GetBannerEndTime() const { return bannerEndMs_; }
    bool IsBannerShowing() const { return bannerShowing_ != 0; }

private:
    AchievementRecord records_[eAchievementCount];
    int32_t notices_[eAchievementCount];
    uint32_t bannerEndMs_ = 0; // 0 while no banner runs
    uint8_t bannerShowing_ = 0;
    CHeldSheet bannerTiles_; // taken on the first banner
};

CAchievementTracker& GetAchievementTracker();

// The tracker's operations on the one tracker.
void AddAchievementProgress(int32_t achievementId, int32_t amount);
void ReachAchievement(int32_t achievementId);
void ClearAchievementProgress(int32_t achievementId);
bool IsAchievementReached(int32_t achievementId);
int32_t GetAchievementPercent(int32_t achievementId);
int32_t CountReachedAchievements();
int32_t GetAchievementTime(int32_t achievementId);
void ResetAchievements();
bool LoadAchievements(const uint8_t* block); // 948 bytes
bool SaveAchievements(uint8_t* block);
void ClearAchievementNotices();
void PushAchievementNotice(int32_t achievementId);
int32_t PopAchievementNotice();
void UpdateAchievementBanner(bool hide);
void DrawAchievementRow(int32_t x, int32_t y, int32_t achievementId, bool bannerMode, float alpha);
