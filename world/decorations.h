// Island decorations and waves: the small pictures laid over the static island that show what
// the tribe has achieved, rebuilt whenever the state behind them changes; two breaking waves on
// the beach; and the tutorial's arrow pointing at a place of the island.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"
#include "game/image_bank.h"

class mwkImage;

constexpr int32_t kDecorationCount = 256;
constexpr int32_t kWaveCount = 2;
// A wave comes in and runs back over this many frames.
constexpr int32_t kWaveCycleFrames = 240;

struct Decoration {
    uint8_t active = 0;
    int32_t x = 0; // island position of the picture's top left
    int32_t y = 0;
    // Held by its id and drawn from the bank's current sheet, so a bank freed and loaded again
    // leaves nothing dangling.
    CHeldSheet image;
    int32_t frame = -1; // -1 the whole picture
};

struct Wave {
    int32_t active = 0;
    int32_t x = 0; // base position
    int32_t y = 0;
    int32_t current = 0; // 0..limit
    int32_t limit = 0;
    int32_t direction = 0; // +1 running back, -1 coming in
    float alpha = 0.0f;
    CHeldSheet image;
};

class CIslandDecorations {
public:
    // Sets up the waves, then rebuilds the list.
    void InitDecorations();
    // Clears the list and adds every picture the game's state calls for.
    void RebuildDecorations();
    // The bank's sheet of the id into the first free slot; with all slots used the picture is
    // dropped.
    void AddDecorationById(int32_t imageId, int32_t x, int32_t y, int32_t frame);
    void ClearDecorations();
    // Under the camera, right after the background tiles.
    void DrawDecorations();
    // The overview map's form: positions and size scaled, frame -1 drawn as frame 0.
    void DrawDecorationsScaled(int32_t ox, int32_t oy, float scale);
    // Once a frame; the waves stand still while the game is paused.
    void UpdateWaves();
    void DrawWaves();

    // The arrow's picture by its bank id.
    void SetWorldArrow(ImageId picture, int32_t x, int32_t y);
    void ClearWorldArrow();
    void DrawWorldArrow();
    mwkImage* GetWorldArrow(int32_t* x, int32_t* y) const;

    // Null outside 0..255 and 0..1.
    const Decoration* GetDecoration(int32_t slot) const;
    const Wave* GetWave(int32_t index) const;
    // The frame of the wave picture that DrawWaves shows now.
    int32_t GetWaveFrame(int32_t index) const;
    // Every slot, wave and the arrow, each picture by its id.
    std::string Dump() const;

private:
    Decoration decorations_[kDecorationCount];
    Wave waves_[kWaveCount];
    ImageId arrow_ = -1; // none
    mwkPoint arrowPoint_;
};

CIslandDecorations& GetIslandDecorations();

// The operations on the one object, for callers that name them without it.
void InitDecorations();
void RebuildDecorations();
void UpdateWaves();
void DrawDecorations();
void DrawWaves();
void DrawWorldArrow();
// The tip pop-up's arrow (a picture's bank id) drawn on the island under the camera, at an
// island point; cleared when the pop-up goes.
void SetWorldArrow(ImageId picture, int x, int y);
void ClearWorldArrow();
// The bank's picture of the arrow last handed over, null when none.
mwkImage* GetWorldArrow(int* x, int* y);
void DrawDecorationsScaled(int x, int y, float scale);
