// Stand-ins for the menus and information screens the application switches to: each is an
// empty page in its own colour, until the real screens are built.
#pragma once

#include "engine/mwk_scene.h"

// A plain page drawn in one colour, the shape every stand-in screen shares.
class CStandInPage : public mwkScene {
public:
    CStandInPage(unsigned char r, unsigned char g, unsigned char b) : r_(r), g_(g), b_(b) {}
    void Draw() override;

private:
    unsigned char r_, g_, b_;
};

class CVillagerDetailScene : public CStandInPage {
public:
    CVillagerDetailScene() : CStandInPage(120, 90, 60) {}
};

// The villager after (or before) the selected one in the villager list, wrapping; -1 when the
// list is empty. The first argument is not used.
int NextListedVillager(int ignored, int rebuild);
int PrevListedVillager(int ignored, int rebuild);
