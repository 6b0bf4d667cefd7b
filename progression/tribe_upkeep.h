// The tribe upkeep: catches the tribe up with the real time that has passed, in steps of one
// age-minute for the tribe as a whole (berries, the stream, the teacher's lesson), then lets the
// villagers age and replay their minutes, and checks the population.
#pragma once

#include <cstdint>

class CGameState;

class CTribeUpkeep {
public:
    explicit CTribeUpkeep(CGameState* state) : state_(state) {}
    // Run from the island every two seconds, from the overview map and around a change of
    // game speed; it catches up any gap, however long.
    void RunTribeUpkeep();
    static int32_t RandomSkillIndex(); // 0..4
    void SetState(CGameState* state) { state_ = state; }

private:
    void MinuteStep(int32_t scale);
    CGameState* state_;
};

// Always bound to the current game state record (a record made anew is taken up).
CTribeUpkeep& GetTribeUpkeep();
void FreeTribeUpkeep();
// GetTribeUpkeep().RunTribeUpkeep().
void RunTribeUpkeep();
