// Game time: real elapsed seconds turned into game seconds by the game speed, with timers that
// keep their remaining game time across speed changes and pauses.
#pragma once

#include <cstdint>
#include <string>

constexpr int kGameClockBlockSize = 16;

class CGameTimer {
public:
    CGameTimer();  // deadline 0, then registers with the clock
    ~CGameTimer(); // leaves the clock
    CGameTimer(const CGameTimer&) = delete;
    CGameTimer& operator=(const CGameTimer&) = delete;

    // The raw deadline on the GetElapsedRealSeconds clock: 0 not running, 0xFFFFFFFF due when
    // time stopped.
    void SetDeadline(uint32_t value) { deadline_ = value; }
    uint32_t GetDeadline() const { return deadline_; }
    void Start(int gameSeconds);
    bool IsRunning() const { return deadline_ != 0; }
    bool IsExpired() const;
    // Game seconds left. While time is stopped: the time left when it stopped, at the speed it
    // had then.
    int GetRemaining() const;
    void ExpireIfDue();
    void Rescale(uint32_t base, float factor);

private:
    uint32_t deadline_ = 0;
};

class CGameClock {
public:
    static constexpr int kMaxTimers = 8;

    int32_t scale = 6;         // 6 normal, 3 fast, 10 slow, 0 stopped
    int32_t previousScale = 6; // before the last change
    int32_t changeRealTime = 0;
    int32_t changeGameTime = 0;

    float GetTimeFactor() const { return static_cast<float>(scale) / 6.0f; }
    bool IsStopped() const { return GetTimeFactor() == 0.0f; }
    int GetGameTime() const;
    int GetStoppedSeconds() const;
    void SetGameSpeed(int s);
    void Reset(int timeScale);
    bool Load(const uint8_t* block);
    bool Save(uint8_t* block) const;
    // Scales 0..10 or 999..1009; the change times may be anything.
    static bool Check(const uint8_t* block);
    std::string Dump() const; // the fields and the registered timers' deadlines

    void RegisterTimer(CGameTimer* timer); // a ninth is ignored
    void UnregisterTimer(CGameTimer* timer);

private:
    CGameTimer* timers_[kMaxTimers] = {};
    int timerCount_ = 0;
};

CGameClock& GetGameClock();

float GetTimeFactor();
bool IsClockStopped();
int GetGameTime();
int GetStoppedSeconds();
// 999 stops time; any other value is the new scale.
void SetGameSpeed(int scale);
// Game time restarts at 0 with the game state's time scale (a paused one stops the clock).
void ResetGameClock();
bool LoadGameClock(const uint8_t* block);
bool SaveGameClock(uint8_t* block);
void RegisterTimer(CGameTimer* timer);
