// Creatures of the island: ground birds, the hummingbird and the butterflies. None of them is
// saved. The ground birds go through the draw queue among the villagers; the hummingbird and the
// butterflies are drawn over the world.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"
#include "game/image_bank.h"

class mwkFrameStrip;

// --- Ground birds ---

constexpr int32_t kGroundBirdCount = 9;
constexpr int32_t kGroundBirdSpawnRects = 4;

enum GroundBirdState : int32_t {
    eBirdOnGround = 1,
    eBirdAlarmed = 2,
    eBirdFlying = 3,
};

enum GroundBirdAction : int32_t {
    eBirdIdle = 0,
    eBirdHopping = 1,
    eBirdPecking = 2,
};

enum GroundBirdFacing : int32_t {
    eBirdFacingRight = 0, // a hop moves x up
    eBirdFacingLeft = 3,
};

struct GroundBird {
    mwkPoint position;
    mwkPoint target; // where a flight heads
    mwkPoint velocity;
    uint8_t active = 0;
    uint8_t grouped = 0; // one of the flock placed at reset
    int32_t unused = 0;
    int32_t counter = 0; // hop step, or wing-beat divider in flight
    int32_t frame = 0;   // 0..1 on the ground, 0..3 in flight
    int32_t shade = 100; // opacity in per cent
    int32_t facing = eBirdFacingRight;
    int32_t state = eBirdOnGround;
    int32_t action = eBirdIdle;
    int32_t hopHeight = 0;
};

class CGroundBirds {
public:
    CGroundBirds();

    void LoadGroundBirdImages();
    // Every bird gone; now and then a flock settles in a spawn rectangle.
    void ResetGroundBirds();
    void UpdateGroundBirds();
    // One entry of kind 1 per active bird.
    void QueueGroundBirdDraws();
    void DrawGroundBird(int32_t index);
    // Birds on the ground nearer than the radius are alarmed; answers how many were.
    int32_t ScareGroundBirds(int32_t x, int32_t y, int32_t radius);
    // False when all nine are active.
    bool AddGroundBird(int32_t x, int32_t y, bool grouped);

    // Bird i of 0..8; any other index answers a scratch record.
    GroundBird& GetBird(int32_t i);
    int32_t GetSpawnRectCount() const { return spawnCount_; }
    const mwkRect& GetSpawnRect(int32_t i) const;
    // The birds, the scratch record and the spawn rectangles (the pictures are the process's).
    std::string Dump() const;

    CHeldSheet birdSheet;
    CHeldSheet shadowSheet;

private:
    void ClearBirds();
    void AddSpawnRect(const mwkRect& rect);
    void UpdateOnGround(GroundBird& bird);

    GroundBird birds_[kGroundBirdCount];
    GroundBird scratch_;
    mwkRect spawnRects_[kGroundBirdSpawnRects];
    int32_t spawnCount_ = 0;
};

CGroundBirds& GetGroundBirds();

// --- The hummingbird ---

enum HummingbirdState : int32_t {
    eHummingbirdLeaving = 1, // or idle where it left to
    eHummingbirdArriving = 2,
    eHummingbirdVisiting = 3,
};

constexpr int32_t kFlowerSpots = 10;
constexpr int32_t kFlowerPerches = 20;

struct Hummingbird {
    mwkPoint position; // screen pixels while arriving, island pixels from landing on
    mwkPoint velocity;
    mwkPoint target;
    mwkPoint perch;
    int32_t row = 0;
    int32_t size = 100; // per cent
    int32_t targetSize = 100;
    float sizeF = 100.0f;
    int32_t perchIndex = 0;
    int32_t facing = 0; // 0 left, 1 right
    uint8_t arrived = 0;
    int32_t hoverCount = 0; // counted by the drawing while it hangs still
    int32_t rounds = 0;
    int32_t hoverCountdown = 0;
    int32_t speed = 100; // per cent
    int32_t state = eHummingbirdLeaving;
    uint8_t present = 0;
};

// Where the bird sits at a flower; a visit fills entries 0..2.
struct FlowerPerch {
    int32_t x = 0;
    int32_t y = 0;
    int32_t facing = 0;
    uint8_t next = 0; // the bird may go on to the next entry
};

class CHummingbirds {
public:
    CHummingbirds();

    void ResetHummingbirds();
    // Starts a visit to a flower spot whose timed state is not running.
    void StartHummingbirdVisit();
    // The mouse is passed but not used on the island.
    void UpdateHummingbirds(int32_t mouseX, int32_t mouseY);
    void DrawHummingbirds();

    Hummingbird& GetBird() { return bird_; }
    // The flower spot 0..9 of the current visit.
    int32_t GetFlower() const { return flower_; }
    const FlowerPerch& GetFlowerPerch(int32_t i) const;
    std::string Dump() const;

    CHeldSheet picture;

private:
    void SteerToward(mwkPoint target);
    void SetPerchPoint();
    void Leave();

    Hummingbird bird_;
    int32_t flower_ = 0;
    // A visit fills entries 0..2; the third ends a round.
    FlowerPerch perches_[kFlowerPerches] = {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}};
};

CHummingbirds& GetHummingbirds();
void FreeHummingbirds();

// --- Butterflies ---

constexpr int32_t kButterflyCount = 9;

enum ButterflyState : int32_t {
    eButterflyGathering = 1,
    eButterflyResting = 2,
    eButterflyTravelling = 3,
    eButterflyOff = 6,
};

struct Butterfly {
    uint8_t active = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t unusedA = 0;
    int32_t unusedB = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t vx = 0;
    int32_t vy = 0;
    int32_t colour = 0; // picture row 0..4
    int32_t wing = 0;
    int32_t wingCounter = 0;
    int32_t size = 100; // per cent
    int32_t state = eButterflyOff;
};

class CButterflies {
public:
    CButterflies();

    void ResetButterflies();
    // Butterflies 0 .. n-1 take off from the island's north-west corner.
    void ReleaseButterflies(int32_t n);
    void SetButterflyState(int32_t state);
    // The flock travels to the point (moved into 75..1975).
    void SetButterflyTarget(int32_t x, int32_t y);
    void SetButterflySecondTarget(int32_t x, int32_t y);
    // An active butterfly within 150 pixels on both axes.
    bool AnyButterflyNear(int32_t x, int32_t y) const;
    void UpdateButterflies();
    void DrawButterflies();

    // Butterfly i of 0..8; any other index answers a scratch record.
    Butterfly& GetButterfly(int32_t i);
    mwkPoint GetGroupPoint() const { return group_; }
    mwkPoint GetSecondPoint() const { return second_; }
    int32_t GetTickCounter() const { return tick_; }
    int32_t GetNextChange() const { return nextChange_; }
    std::string Dump() const;

    CHeldSheet picture;

private:
    void Steer(Butterfly& b, int32_t px, int32_t py);

    Butterfly butterflies_[kButterflyCount];
    Butterfly scratch_;
    mwkPoint group_;
    mwkPoint second_;
    int32_t tick_ = 0;
    int32_t nextChange_ = 400;
};

CButterflies& GetButterflies();
void FreeButterflies();

// --- The creatures' operations on their one object each ---

void LoadGroundBirdImages();
void ResetGroundBirds();
void UpdateGroundBirds();
void QueueGroundBirdDraws();
// The draw queue's entry of kind 1: ground bird of that index.
void DrawGroundBird(int index);
int32_t ScareGroundBirds(int32_t x, int32_t y, int32_t radius);
bool AddGroundBird(int32_t x, int32_t y, bool grouped);

void ResetHummingbirds();
void StartHummingbirdVisit();
void UpdateHummingbirds(int32_t mouseX, int32_t mouseY);
void DrawHummingbirds();

void ResetButterflies();
void ReleaseButterflies(int32_t n);
void SetButterflyState(int32_t state);
void SetButterflyTarget(int32_t x, int32_t y);
void SetButterflySecondTarget(int32_t x, int32_t y);
bool AnyButterflyNear(int32_t x, int32_t y);
void UpdateButterflies();
void DrawButterflies();
