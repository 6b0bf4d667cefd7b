// The camera over the island: which part of the 2048 x 2048 island the view shows, and how it
// moves (scroll velocity, glide, drag, jump).
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"

// Where the island is drawn on the 800 x 600 screen; the rest belongs to the head-up display.
constexpr mwkRect kIslandViewRect(8, 37, 790, 462);

// Camera bounds, inclusive: at them the view covers the island from 0 to 2048 exactly.
constexpr int32_t kCameraMinX = -8;
constexpr int32_t kCameraMaxX = 1258;
constexpr int32_t kCameraMinY = -37;
constexpr int32_t kCameraMaxY = 1586;

// The island point at the view's centre, relative to the camera position.
constexpr int32_t kViewCentreX = 399;
constexpr int32_t kViewCentreY = 249;

class CCamera {
public:
    constexpr CCamera() = default;

    // Position (0, 0), no motion, no glide.
    void ResetCamera();
    // With clamp set the position is clamped and any glide or scroll stops.
    void SetPosition(int32_t x, int32_t y, bool clamp);
    void SetCameraPosition(int32_t x, int32_t y) { SetPosition(x, y, true); }
    // Puts island point (x, y) at the view's centre.
    void CentreCameraOn(int32_t x, int32_t y);
    mwkPoint GetViewCentre() const;
    void StopCamera();
    void SetCameraVelocity(int32_t vx, int32_t vy);
    void GlideCameraTo(int32_t x, int32_t y);
    // Not clamped here: the next update clamps (the player drags the map).
    void MoveCameraBy(int32_t dx, int32_t dy);
    // Scrolls while the island point (x, y) is in an edge band of the view.
    void ScrollByCursor(int32_t x, int32_t y);
    void UpdateCamera();
    void ClampCamera();

    mwkPoint GetPosition() const { return position_; }
    // The world point lies in the view rectangle moved by the camera, edges included.
    bool IsPointInView(int32_t x, int32_t y) const;
    bool IsGliding() const { return gliding_ != 0; }
    // The scroll velocity, or the glide target while gliding.
    mwkPoint GetMotion() const { return motion_; }
    std::string Dump() const;

private:
    mwkPoint position_;
    uint8_t gliding_ = 0;
    mwkPoint motion_;
};

// The one camera of the island.
CCamera& GetCamera();

// The camera operations on the one camera, for callers that name them without the object.
void ResetCamera();
void SetCameraPosition(int32_t x, int32_t y);
void CentreCameraOn(int32_t x, int32_t y);
mwkPoint GetViewCentre();
void StopCamera();
void SetCameraVelocity(int32_t vx, int32_t vy);
void GlideCameraTo(int32_t x, int32_t y);
void MoveCameraBy(int32_t dx, int32_t dy);
void ScrollByCursor(int32_t x, int32_t y);
void UpdateCamera();
void ClampCamera();

// A random screen point inside the view (y drawn first).
mwkPoint RandomViewPoint();

// Island point tests: 0 <= x, y < 2048; a random island point with y drawn first.
bool IsInsideWorld(int32_t x, int32_t y);
mwkPoint RandomWorldPoint();
