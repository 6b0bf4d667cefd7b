// Hotspots: the behaviour attached to a place of the island. Zone B of the collision map names
// the hotspot of each cell (0 and 73..127 none). The island screen asks the hotspot under a
// point when a villager is dropped there (mode 0), when a carried villager hovers over it
// (mode 1) and when the player clicks the ground (mode 2, no villager).
#pragma once

#include <cstdint>

class CVillager;

constexpr int32_t kHotspotCount = 73;

enum HotspotMode : int32_t {
    eHotspotDrop = 0,
    eHotspotHover = 1,
    eHotspotClick = 2,
};

// Who may use a hotspot.
enum HotspotWhoMay : int32_t {
    eHotspotAdultsOnly = 0,
    eHotspotAnyone = 1,
    eHotspotAdultsAndChildren = 2,
};

// The villager is null in mode 2.
using HotspotHandler = bool (*)(int32_t mode, CVillager* villager);

struct HotspotSlot {
    HotspotHandler handler = nullptr;
    int32_t param = -1;
    int32_t whoMay = eHotspotAdultsOnly;
};

class CHotspotTable {
public:
    // Registers the built-in hotspots.
    CHotspotTable();

    // A later registration replaces an earlier one; an index outside 1..72 is ignored.
    void RegisterHotspot(int32_t index, HotspotHandler handler, int32_t param, int32_t whoMay);
    // Mode 0 at the villager's feet: false when no hotspot handled the drop.
    bool DropOnHotspot(CVillager& villager);
    // Mode 1 at the villager's feet: false when no hotspot text was given.
    bool HoverHotspot(CVillager& villager);
    // Mode 2 at island point (x, y): false when there is no hotspot there.
    bool HotspotStatus(int32_t x, int32_t y);
    int32_t GetHotspotParam(int32_t index) const;
    const HotspotSlot& Slot(int32_t index) const;

private:
    // The registered slot of the zone B at the point, or null.
    const HotspotSlot* SlotAt(int32_t x, int32_t y) const;

    HotspotSlot slots_[kHotspotCount];
};

CHotspotTable& GetHotspotTable();

// What the hotspots' handlers (the built-in places and the puzzles' own) show and start.
namespace hotspot {
// A "{name} ..." text for the villager on the status line.
void HoverName(const CVillager& villager, int32_t text);
// The text on the status line, followed by the number unless it is -1.
void ShowStatus(int32_t text, int32_t n = -1);
// Behaviour 63: the villager refuses, its text and number (-1 none) shown.
void Refuse(CVillager& villager, int32_t text, int32_t n = -1);
// Behaviour 26: the villager shakes its head, the text shown.
void Confuse(CVillager& villager, int32_t text);
} // namespace hotspot
