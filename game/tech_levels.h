// The six technology branches, their levels 1..3 and the prices of the next level.
#pragma once

#include <cstdint>
#include <string>

enum TechBranch {
    eTechScience = 0,
    eTechMedicine = 1,
    eTechLearning = 2,
    eTechConstruction = 3,
    eTechFoodMastery = 4,
    eTechDendrology = 5,
};
constexpr int kTechBranchCount = 6;
constexpr int kTechLevelsBlockSize = 24;

// The label text of each branch, in branch order.
constexpr int kTechBranchLabelText[kTechBranchCount] = {1017, 1018, 1019, 1020, 1021, 1022};

class CTechLevelListener {
public:
    virtual ~CTechLevelListener() = default;
    virtual void OnTechLevelRaised(int branch, int newLevel) = 0;
};

class CTechLevels {
public:
    static constexpr int kMaxListeners = 5;

    int32_t levels[kTechBranchCount] = {1, 1, 1, 1, 1, 1};

    int GetLevel(int branch) const;
    // Below 3: one step up, then every listener hears (branch, new level).
    void Raise(int branch);
    int GetCost(int branch) const;                  // 0 at level 3
    void AddListener(CTechLevelListener* listener); // a sixth is ignored
    void RemoveListener(CTechLevelListener* listener);
    void Reset(); // all levels 1; listeners are not called
    bool Load(const uint8_t* block);
    bool Save(uint8_t* block) const;
    // Every saved level lies within 1..3.
    static bool Check(const uint8_t* block);
    std::string Dump() const; // the levels (the listeners are the program's wiring)

private:
    CTechLevelListener* listeners_[kMaxListeners] = {};
    int listenerCount_ = 0;
};

CTechLevels& GetTechLevels();
int GetTechLevel(int branch);
void RaiseTechLevel(int branch);
int GetTechLevelCost(int branch);
void AddTechLevelListener(CTechLevelListener* listener);
void ResetTechLevels();
bool LoadTechLevels(const uint8_t* block);
bool SaveTechLevels(uint8_t* block);
