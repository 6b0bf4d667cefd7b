/*
 * Derives game time from real time: the clock keeps the real and game time of its last speed
 * change and divides the real seconds since then by the time factor. Timers hold their deadlines
 * in real seconds, so SetGameSpeed must rewrite the deadlines of running timers when the speed
 * changes. A stop freezes game time, and the resume moves the deadlines on by the length of the
 * stop.
 */
#include "game/game_clock.h"

#include <cmath>
#include <limits>

#include "engine/mwk_dump.h"
#include "engine/mwk_saved_file.h"
#include "game/core_block_layouts.h"
#include "game/save_payload.h"

namespace {

uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

// Truncates toward zero, saturating at the int range.
int ToInt(double v) {
    // Only NaN differs from itself; converting it to int would be undefined.
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Truncates a non-negative product and keeps its low 32 bits, as unsigned deadline arithmetic
// does.
uint32_t ToU32(double v) {
    // Written as a negated test so that NaN gives 0 along with negative values.
    if (!(v >= 0.0)) return 0;
    if (v >= 18446744073709551615.0) return 0xFFFFFFFFu;
    // Going through 64 bits keeps the low half of a large product: 4294967301 becomes 5.
    return static_cast<uint32_t>(static_cast<uint64_t>(v));
}

} // namespace

CGameClock& GetGameClock() {
    // Made on first use, so timers built as globals elsewhere can register safely.
    static CGameClock clock;
    return clock;
}

CGameTimer::CGameTimer() {
    GetGameClock().RegisterTimer(this);
}
CGameTimer::~CGameTimer() {
    GetGameClock().UnregisterTimer(this);
}

// With a factor of 2, 30 game seconds put the deadline 60 real seconds ahead.
void CGameTimer::Start(int gameSeconds) {
    deadline_ = Now() + static_cast<uint32_t>(ToInt(static_cast<double>(gameSeconds) *
                                                    static_cast<double>(GetTimeFactor())));
}

bool CGameTimer::IsExpired() const {
    if (GetGameClock().IsStopped()) return deadline_ == 0;
    // The test is strict: a deadline of 100 is expired from 101 on, while GetRemaining already
    // gives 0 at 100.
    return deadline_ < Now();
}

int CGameTimer::GetRemaining() const {
    const CGameClock& clock = GetGameClock();
    // Taking off the stopped seconds holds t at the moment of the stop, so the remaining time does
    // not shrink meanwhile.
    uint32_t t = Now() - static_cast<uint32_t>(clock.GetStoppedSeconds());
    float f = clock.GetTimeFactor();
    if (f == 0.0f) {
        if (deadline_ == 0xFFFFFFFFu) return 0;
        // A stopped clock has no factor to divide by, so the speed before the stop is used: a
        // previous scale of 12 gives 2.0, and 40 real seconds count as 20. Without a positive one,
        // 6 gives 1.0.
        int previous = clock.previousScale > 0 ? clock.previousScale : 6;
        f = static_cast<float>(previous) / 6.0f;
    }
    if (t >= deadline_) return 0;
    return ToInt(static_cast<double>(deadline_ - t) / static_cast<double>(f));
}

void CGameTimer::ExpireIfDue() {
    // The marker makes GetRemaining give 0 during the stop.
    if (IsExpired()) deadline_ = 0xFFFFFFFFu;
}

void CGameTimer::Rescale(uint32_t base, float factor) {
    deadline_ = base + ToU32(static_cast<double>(deadline_) * static_cast<double>(factor));
}

int CGameClock::GetGameTime() const {
    float f = GetTimeFactor();
    if (f == 0.0f) return changeGameTime;
    // Widened to 64 bits so that the subtraction cannot overflow.
    int64_t real = static_cast<int64_t>(static_cast<int32_t>(Now())) - changeRealTime;
    // The quotient is truncated before the change time is added: with a negative part the two
    // orders differ by a second.
    int64_t sum = static_cast<int64_t>(ToInt(static_cast<double>(real) / static_cast<double>(f))) +
                  changeGameTime;
    return ToInt(static_cast<double>(sum));
}

int CGameClock::GetStoppedSeconds() const {
    if (!IsStopped()) return 0;
    return static_cast<int>(static_cast<int32_t>(Now() - static_cast<uint32_t>(changeRealTime)));
}

void CGameClock::SetGameSpeed(int s) {
    if (s == scale) return;
    const uint32_t now = Now();
    if (s == kTimeScalePause) {
        // Must run before scale becomes 0, because IsExpired compares with the real time only
        // while the clock runs.
        for (int i = 0; i < timerCount_; ++i)
            if (timers_[i]->IsRunning()) timers_[i]->ExpireIfDue();
        s = 0;
    } else {
        float factor;
        uint32_t base;
        if (scale == 0) {
            factor = 1.0f;
            // On a resume, changeRealTime is when the stop began, so base is the length of the
            // stop: after 40 seconds a deadline of 160 becomes 200.
            base = now - static_cast<uint32_t>(changeRealTime);
        } else {
            factor = static_cast<float>(s) / static_cast<float>(scale);
            // Keeps now fixed and scales only the time left. At now 100 with factor 0.5, base is
            // 50 and a deadline of 160 becomes 50 + 80 = 130, so 60 seconds become 30. With a
            // factor above 1, base wraps below zero and the unsigned addition in Rescale wraps it
            // back.
            base = now - ToU32(static_cast<double>(now) * static_cast<double>(factor));
        }
        for (int i = 0; i < timerCount_; ++i) {
            CGameTimer* timer = timers_[i];
            if (timer->IsRunning() && !timer->IsExpired()) timer->Rescale(base, factor);
        }
    }
    // Must come before the three assignments below, since GetGameTime still needs the old scale
    // and change times.
    changeGameTime = GetGameTime();
    changeRealTime = static_cast<int32_t>(now);
    previousScale = scale;
    scale = s;
}

// Registered timers keep their deadlines; only the clock's own four values are set.
void CGameClock::Reset(int timeScale) {
    scale = timeScale >= kTimeScalePause ? 0 : timeScale;
    previousScale = 6;
    changeRealTime = static_cast<int32_t>(Now());
    changeGameTime = 0;
}

bool CGameClock::Check(const uint8_t* block) {
    return kGameClockLayout.CheckBytes(block);
}

bool CGameClock::Load(const uint8_t* block) {
    return kGameClockLayout.DecodeChecked(block, *this);
}

bool CGameClock::Save(uint8_t* block) const {
    kGameClockLayout.Encode(*this, block);
    return true;
}

std::string CGameClock::Dump() const {
    mwkDump d;
    d.Saved("saved", kGameClockLayout, *this).Field("timerCount", timerCount_);
    for (int i = 0; i < timerCount_; ++i)
        d.Field("timer", timers_[i]->GetDeadline());
    return d.Text();
}

void CGameClock::RegisterTimer(CGameTimer* timer) {
    // A timer that finds the table full is not recorded, so speed changes do not adjust its
    // deadline.
    if (timer && timerCount_ < kMaxTimers) timers_[timerCount_++] = timer;
}

void CGameClock::UnregisterTimer(CGameTimer* timer) {
    for (int i = 0; i < timerCount_; ++i) {
        if (timers_[i] != timer) continue;
        // Closes the gap, so the entries below timerCount_ stay contiguous for the loops in
        // SetGameSpeed and Dump.
        for (int j = i + 1; j < timerCount_; ++j)
            timers_[j - 1] = timers_[j];
        timers_[--timerCount_] = nullptr;
        return;
    }
}

// The free functions from here on forward to the one clock.
float GetTimeFactor() {
    return GetGameClock().GetTimeFactor();
}
bool IsClockStopped() {
    return GetGameClock().IsStopped();
}
int GetGameTime() {
    return GetGameClock().GetGameTime();
}
int GetStoppedSeconds() {
    return GetGameClock().GetStoppedSeconds();
}
void SetGameSpeed(int scale) {
    GetGameClock().SetGameSpeed(scale);
}

bool LoadGameClock(const uint8_t* block) {
    return GetGameClock().Load(block);
}
bool SaveGameClock(uint8_t* block) {
    return GetGameClock().Save(block);
}
void RegisterTimer(CGameTimer* timer) {
    GetGameClock().RegisterTimer(timer);
}
