// The tribe's statistics: a 152-byte record saved with the game, whose fields carry the names
// of the score upload's form fields, and a second 152-byte area that only the upload writes.
#pragma once

#include <cstdint>
#include <string>

constexpr int kStatisticsSize = 152;

class CStatistics {
public:
    // The record, in file order (int32 each, then 104 zero bytes).
    int32_t game_starttime = 0;     // GetElapsedRealSeconds when the tribe started; 0 none
    int32_t techpoints_earned = 99; // 99 after a reset, plus every gain
    int32_t babies_made = 0;
    int32_t food_gathered = 0;
    int32_t people_cured = 0;
    int32_t crabs_found = 0;
    int32_t peak_population = 0;
    int32_t deaths = 0;
    int32_t oldest_villager = 0; // whole years
    int32_t number_events = 0;
    int32_t twins_birthed = 0;
    int32_t triplets_birthed = 0;
    uint8_t unused[104] = {};

    uint8_t uploadArea[kStatisticsSize] = {}; // written by the score upload only

private:
    // Counters saturate rather than overflow.
    static void Add(int32_t& field, int32_t n) {
        int64_t sum = static_cast<int64_t>(field) + n;
        field = sum > INT32_MAX   ? INT32_MAX
                : sum < INT32_MIN ? INT32_MIN
                                  : static_cast<int32_t>(sum);
    }

public:
    // A fresh record: zeroes with the upload area, and techpoints_earned = 99.
    void Clear() { *this = CStatistics(); }
    bool Load(const uint8_t* block);
    bool Save(uint8_t* block) const;
    std::string Dump() const; // every field, the upload area too

    // 0 means not started, so a tribe started at the clock's origin is stamped 1.
    void SetStartTime(int32_t t) { game_starttime = t == 0 ? 1 : t; }
    int32_t GetStartTime() const { return game_starttime; }
    void AddTechPointsEarned(int32_t n) { Add(techpoints_earned, n); }
    void AddBabiesMade(int32_t n) { Add(babies_made, n); }
    void AddPeopleCured(int32_t n) { Add(people_cured, n); }
    void AddCrabsFound(int32_t n) { Add(crabs_found, n); }
    void SetPeakPopulation(int32_t n) { peak_population = n; }
    void SetOldestVillager(int32_t years) { oldest_villager = years; }
    void AddEventCount(int32_t n) { Add(number_events, n); }
    int32_t GetEventCount() const { return number_events; }
    void AddTwinsBirthed(int32_t n) { Add(twins_birthed, n); }
    void AddTripletsBirthed(int32_t n) { Add(triplets_birthed, n); }
};

CStatistics& GetStatistics();
void ClearStatistics();
bool LoadStatistics(const uint8_t* block);
bool SaveStatistics(uint8_t* block);
void AddTechPointsEarned(int32_t n);
void SetPeakPopulation(int32_t n);
