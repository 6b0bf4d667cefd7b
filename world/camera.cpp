/*
 * Tracks the island point at the screen's top left corner and moves it once per UpdateCamera. The
 * motion has two meanings, pixels per update when scrolling and the destination when gliding; the
 * gliding flag tells which, so the two must agree. Callers set a motion or a position, and the
 * update applies the motion and clamps the result to the bounds. The free functions for the camera
 * work on the one shared object.
 */
#include "world/camera.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"

// Constant-initialised, so the game state record may position it from its own constructor.
CCamera& GetCamera() {
    static CCamera camera;
    return camera;
}

namespace {

// Edge bands of ScrollByCursor, in screen pixels.
constexpr int32_t kScrollLeft = 48;
constexpr int32_t kScrollRight = 730;
constexpr int32_t kScrollTop = 77;
constexpr int32_t kScrollBottom = 362;

constexpr int32_t kIslandSize = 2048;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

void CCamera::ResetCamera() {
    position_ = {0, 0};
    motion_ = {0, 0};
    gliding_ = 0;
}

void CCamera::SetPosition(int32_t x, int32_t y, bool clamp) {
    position_ = {x, y};
    // Without clamp a glide or scroll keeps running from the new place.
    if (clamp) {
        ClampCamera();
        StopCamera();
    }
}

void CCamera::CentreCameraOn(int32_t x, int32_t y) {
    // Near the island's edge the point ends up off centre: (100, 100) asks for (-299, -149), is
    // clamped to (-8, -37), and the view's centre becomes (391, 212).
    SetPosition(x - kViewCentreX, y - kViewCentreY, true);
}

mwkPoint CCamera::GetViewCentre() const {
    return {position_.x + kViewCentreX, position_.y + kViewCentreY};
}

void CCamera::StopCamera() {
    motion_ = {0, 0};
    gliding_ = 0;
}

void CCamera::SetCameraVelocity(int32_t vx, int32_t vy) {
    motion_ = {vx, vy};
    gliding_ = 0;
}

void CCamera::GlideCameraTo(int32_t x, int32_t y) {
    // The target is clamped first: following one out of bounds would make ClampCamera zero the
    // motion, which during a glide is the target itself.
    motion_ = {Clamp(x, kCameraMinX, kCameraMaxX), Clamp(y, kCameraMinY, kCameraMaxY)};
    gliding_ = 1;
}

void CCamera::MoveCameraBy(int32_t dx, int32_t dy) {
    StopCamera();
    position_.x += dx;
    position_.y += dy;
}

void CCamera::ScrollByCursor(int32_t x, int32_t y) {
    // During a glide the motion is the target, and adding 1 would shift it.
    if (gliding_) return;
    const int32_t sx = x - position_.x;
    const int32_t sy = y - position_.y;
    // The speed changes by a pixel per call while the cursor stays in the band, so three calls
    // from rest give 3 pixels per update; outside the bands the axis stops at once.
    if (sx < kScrollLeft)
        motion_.x -= 1;
    else if (sx > kScrollRight)
        motion_.x += 1;
    else
        motion_.x = 0;
    if (sy < kScrollTop)
        motion_.y -= 1;
    else if (sy > kScrollBottom)
        motion_.y += 1;
    else
        motion_.y = 0;
}

void CCamera::UpdateCamera() {
    if (gliding_) {
        // Eases out: 200 pixels away moves 20, then 180 away moves 18.
        position_.x += (motion_.x - position_.x) / 10;
        position_.y += (motion_.y - position_.y) / 10;
    } else {
        position_ += motion_;
    }
    ClampCamera();
    // The glide ends once a tenth of the distance rounds to nothing, up to 9 pixels short.
    if (gliding_ && (motion_.x - position_.x) / 10 == 0 && (motion_.y - position_.y) / 10 == 0)
        StopCamera();
}

void CCamera::ClampCamera() {
    if (position_.x < kCameraMinX || position_.x > kCameraMaxX) {
        position_.x = Clamp(position_.x, kCameraMinX, kCameraMaxX);
        // Only the axis that passed its bound stops, so a diagonal scroll slides on along the
        // edge.
        motion_.x = 0;
    }
    if (position_.y < kCameraMinY || position_.y > kCameraMaxY) {
        position_.y = Clamp(position_.y, kCameraMinY, kCameraMaxY);
        motion_.y = 0;
    }
}

bool CCamera::IsPointInView(int32_t x, int32_t y) const {
    return kIslandViewRect.Contains(x - position_.x, y - position_.y);
}

std::string CCamera::Dump() const {
    return mwkDump()
        .Field("position", position_)
        .Field("gliding", gliding_)
        .Field("motion", motion_)
        .Text();
}

void ResetCamera() {
    GetCamera().ResetCamera();
}
void SetCameraPosition(int32_t x, int32_t y) {
    GetCamera().SetCameraPosition(x, y);
}
void CentreCameraOn(int32_t x, int32_t y) {
    GetCamera().CentreCameraOn(x, y);
}
mwkPoint GetViewCentre() {
    return GetCamera().GetViewCentre();
}
void StopCamera() {
    GetCamera().StopCamera();
}
void SetCameraVelocity(int32_t vx, int32_t vy) {
    GetCamera().SetCameraVelocity(vx, vy);
}
void GlideCameraTo(int32_t x, int32_t y) {
    GetCamera().GlideCameraTo(x, y);
}
void MoveCameraBy(int32_t dx, int32_t dy) {
    GetCamera().MoveCameraBy(dx, dy);
}
void ScrollByCursor(int32_t x, int32_t y) {
    GetCamera().ScrollByCursor(x, y);
}
void UpdateCamera() {
    GetCamera().UpdateCamera();
}
void ClampCamera() {
    GetCamera().ClampCamera();
}

mwkPoint RandomViewPoint() {
    // The result is a screen point: adding the camera position gives the island point.
    const int32_t y = kIslandViewRect.top + Random(kIslandViewRect.Height());
    const int32_t x = kIslandViewRect.left + Random(kIslandViewRect.Width());
    return {x, y};
}

bool IsInsideWorld(int32_t x, int32_t y) {
    return x >= 0 && x < kIslandSize && y >= 0 && y < kIslandSize;
}

mwkPoint RandomWorldPoint() {
    const int32_t y = Random(kIslandSize);
    const int32_t x = Random(kIslandSize);
    return {x, y};
}
