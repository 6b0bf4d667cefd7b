// Every picture of the image bank: a flat tinted shape with its id and frame drawn in, in a
// size the code can use, an exact multiple of its frame grid; buttons in three looks; the
// villagers, the buildings, the great tree and the water drawn to fit the island.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "tools/datagen/datagen_island.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_text.h"
#include "tools/datagen/datagen_villager_sheets.h"
#include "tools/datagen/datagen_villagers.h"
#include "tools/datagen/datagen_world_pictures.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct Size {
    int32_t w, h; // of one frame (the whole picture for a plain record)
};

// How a record is drawn.
enum class Motif {
    Background, // a full-screen picture
    Hud,        // the island screen's frame round the view
    Button,     // three looks: normal, hover, pressed
    Toggle,     // two looks: off, on
    Sprite,     // a flat tinted shape
    Effect,     // a shape that grows and fades over the frames
    Shadow,
    Ring,
    Cloud,
    Items,    // carrying.png: one icon per item id
    Pieces,   // collectables and collection pieces
    Villager, // 277-284
    Building, // 296-300
    Tree,     // 82-87
    Stream,   // 50-61
    Lake,     // 239, 104
    Net,
    PierHole,
    DialogTiles, // 153, 154: a nine-piece frame
    Mask,        // the lens's mask
    LowTide,
    Meter,
    Haze, // the weather's fog puff and sunbeam: soft light with no outline
    // The main menu's leaves
    Leaf, // leaf_grid.png: the leaf's underside, then its top side
};

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& s, const char* w) {
    return s.find(w) != std::string::npos;
}

int32_t Columns(const ImageRecord& r) {
    return std::max(1, r.framesAcross);
}
int32_t Rows(const ImageRecord& r) {
    return r.rows > 0 ? r.rows : 1;
}

Motif MotifOf(const ImageRecord& r) {
    const int32_t id = r.id;
    const std::string n = Lower(r.file);
    if (id >= eImage_FemaleHeads && id <= eImage_Bigbodies) return Motif::Villager;
    if (id >= eImage_HutStates && id <= eImage_HospitalStates) return Motif::Building;
    if (id >= eImage_TreeState00 && id <= eImage_TreeState05) return Motif::Tree;
    if (id >= eImage_StreamSection2Reduced && id <= eImage_StreamSection1) return Motif::Stream;
    if (id == eImage_LakeStrip || id == eImage_LakeReducedStrip) return Motif::Lake;
    if (id >= eImage_UpperNetInProgress && id <= eImage_LowerNetComplete) return Motif::Net;
    if (id >= eImage_NorthPierHoleEast && id <= eImage_SouthPierHoleNorthEast)
        return Motif::PierHole;
    if (id == eImage_OrangeDlgTileGrid || id == eImage_GreenDlgTileGrid) return Motif::DialogTiles;
    if (id == eImage_MainUIBG) return Motif::Hud;
    if (id == eImage_FocusWindowMask) return Motif::Mask;
    if (id == eImage_Lowtide) return Motif::LowTide;
    if (id == eImage_LeafGrid) return Motif::Leaf;
    if (id == eImage_Carrying) return Motif::Items;
    if (id == eImage_MapFog || id == eImage_Sunbeam) return Motif::Haze;
    if (id == eImage_CollectablesSmall || id == eImage_CollectingMausoleumIngame ||
        id == eImage_CollectingFlutetopsIngame || id == eImage_CollectablesSmallDecal ||
        (id >= eImage_CollectingFishscalesCollectionscreen &&
         id <= eImage_CollectingFlutetopsCollectionscreen))
        return Motif::Pieces;
    if (id == eImage_PeepShadow1 || id == eImage_BirdShadow) return Motif::Shadow;
    if (id == eImage_FocusCircle || id == eImage_FocusWindowLens) return Motif::Ring;
    if (id >= eImage_MapCloud01 && id <= eImage_CloudVariations3) return Motif::Cloud;
    if (id == eImage_BambooMeterFrame1 || id == eImage_StatusBarSliceB ||
        id == eImage_StatusBarSliceR || id == eImage_LoadColor)
        return Motif::Meter;
    if (r.framesAcross == 2 && r.rows == 0) return Motif::Toggle;
    const bool buttonSheet =
        r.rows == 1 && r.framesAcross == 3 && (Has(n, "btn") || Has(n, "arrow"));
    if ((r.framesAcross == 3 && r.rows == 0) || buttonSheet) return Motif::Button;
    if (!IsPngName(r.file) && (r.framesAcross == 0 || (r.framesAcross == 1 && r.rows == 1)))
        return Motif::Background;
    if (id == eImage_MwkLogo || id == eImage_Logo1 || id == eImage_Image1Page5Hands ||
        id == eImage_Story3Page1mask || id == eImage_Story3Page5Hand ||
        id == eImage_Story3Page5Mask || id == eImage_MausoleumTint)
        return Motif::Background;
    if (Columns(r) * Rows(r) > 2) return Motif::Effect;
    return Motif::Sprite;
}

// Frame sizes. Full-screen pictures are 800 × 600; the rest are sized for where the code
// draws them.
Size SizeOf(const ImageRecord& r) {
    switch (r.id) {
    case eImage_NoGraphic:
        return {32, 32};
    case eImage_HandOpen:
    case eImage_Hand:
        return {48, 48};
    case eImage_LeafGrid:
        return {16, 12};
    case eImage_LightBeams:
        return {400, 300};
    case eImage_CloudPuff:
        return {96, 64};
    case eImage_LeiLeft:
    case eImage_LeiCenter:
    case eImage_LeiRight:
        return {90, 44};
    case eImage_LeiRopeRepaired:
    case eImage_LeiRopeMotheaten:
        return {110, 40};
    case eImage_CollectingMausoleumIngame:
        return {36, 36};
    case eImage_CollectingFlutetopsIngame:
        return {28, 36};
    case eImage_CollectablesSmallDecal:
        return {16, 16};
    case eImage_Undertoe:
        return {72, 24};
    case eImage_Break:
        return {110, 56};
    case eImage_Moss1:
        return {32, 24};
    case eImage_MossyDecalSmall:
        return {64, 48};
    case eImage_MossyDecalLarge:
        return {130, 112};
    case eImage_AlchemyPotWater:
        return {44, 16};
    case eImage_FocusWindowMask:
    case eImage_FocusWindowLens:
        return {113, 110};
    case eImage_ClothBolt:
        return {20, 12};
    case eImage_Suds:
        return {140, 70};
    case eImage_ClothPaste:
        return {52, 30};
    case eImage_CuttingTool:
        return {12, 22};
    case eImage_RuinsRubble:
        return {44, 30};
    case eImage_MausoleumUiTop:
    case eImage_MausoleumUiBtm:
        return {800, 80};
    case eImage_MausoleumRow:
        return {560, 52};
    case eImage_MausoleumKnobTop:
    case eImage_MausoleumKnobBtm:
        return {20, 8};
    case eImage_MausoleumKnobMid:
        return {20, 16};
    case eImage_MausoleumScrollTrack:
        return {20, 320};
    case eImage_BtnArrowUp:
    case eImage_BtnArrowDwn:
        return {32, 28};
    case eImage_Fishpile1:
    case eImage_GoldFishPile:
        return {64, 40};
    case eImage_BananaleafCover:
        return {130, 56};
    case eImage_HotRockBed:
        return {150, 64};
    case eImage_BtnCollectionsDone:
    case eImage_BtnCreditsHelp:
        return {120, 40};
    case eImage_BtnArrowLt:
    case eImage_BtnArrowRt:
    case eImage_BtnHelpArrowl:
    case eImage_BtnHelpArrowr:
        return {40, 40};
    case eImage_BtnDone:
        return {110, 40};
    case eImage_SpecialCorkRock:
        return {36, 30};
    case eImage_SpecialCorkRockInGround:
        return {40, 30};
    case eImage_UpperNetInProgress:
    case eImage_UpperNetComplete:
        return {140, 110};
    case eImage_LowerNetInProgress:
    case eImage_LowerNetComplete:
        return {140, 100};
    case eImage_BoardTopPerspective:
    case eImage_BoardBottomPerspective:
        return {100, 36};
    case eImage_Blackberry:
        return {24, 22};
    case eImage_BranchWrap:
        return {32, 22};
    case eImage_Soap:
        return {14, 10};
    case eImage_Fishstrip1:
    case eImage_Fishstrip2:
        return {40, 28};
    case eImage_Crabstrip1:
    case eImage_Crabstrip2:
        return {36, 26};
    case eImage_StalksGreen:
        return {64, 56};
    case eImage_HoleClosed:
        return {30, 28};
    case eImage_Lowtide:
        return {720, 510};
    case eImage_AlchemyLab1:
        return {120, 100};
    case eImage_TreeState00:
    case eImage_TreeState01:
    case eImage_TreeState02:
    case eImage_TreeState03:
    case eImage_TreeState04:
    case eImage_TreeState05:
        return {1000, 560};
    case eImage_TreeSickbranch:
    case eImage_TreeNewbranch:
        return {64, 40};
    case eImage_Blacktreesap:
        return {40, 40};
    case eImage_TechColorcarvingSlice1:
    case eImage_TechColorcarvingSlice2:
    case eImage_TechColorcarvingSlice3:
    case eImage_TechColorcarvingSlice4:
    case eImage_TechColorcarvingSlice5:
    case eImage_TechColorcarvingSlice6:
        return {120, 300};
    case eImage_Waterfall1Strip:
    case eImage_Waterfall2Strip:
    case eImage_Waterfall3Strip:
    case eImage_Waterfall4Strip:
    case eImage_Waterfalls567Strip:
        return {64, 96};
    case eImage_Waterfall8Strip:
        return {96, 64};
    case eImage_Waterfall9Strip:
        return {64, 64};
    case eImage_LakeReducedStrip:
        return {236, 100};
    case eImage_Arrowup:
    case eImage_Arrowdown:
        return {32, 32};
    case eImage_BtnOrange:
        return {130, 40};
    case eImage_TrophyScrollknobTop:
    case eImage_TrophyScrollknobBtm:
        return {20, 8};
    case eImage_TrophyScrollknobMid:
        return {20, 16};
    case eImage_TrophyUiTop:
    case eImage_TrophyUiBtm:
        return {800, 80};
    case eImage_TrophyStar:
        return {28, 28};
    case eImage_TrophyRow:
        return {640, 60};
    case eImage_TrophybarBack:
    case eImage_TrophybarFront:
        return {182, 37};
    case eImage_BtnTrophyarrowUp:
    case eImage_BtnTrophyarrowDown:
        return {32, 28};
    case eImage_Butterflygreen:
        return {28, 24};
    case eImage_MainWideButton2:
        return {110, 40};
    case eImage_UltraWideButton:
        return {320, 44};
    case eImage_MSButton01:
    case eImage_MSButton02:
    case eImage_MSButton03:
    case eImage_MSButton04:
        return {220, 56};
    case eImage_BtnDetail:
        return {90, 36};
    case eImage_BtnArrowl:
    case eImage_BtnArrowr:
        return {40, 40};
    case eImage_BtnCollections:
        return {118, 40};
    case eImage_BtnTrophies:
    case eImage_BtnPuzzle:
        return {98, 36};
    case eImage_BtnMap:
        return {90, 36};
    case eImage_BtnTech:
        return {98, 40};
    case eImage_BtnMenu:
        return {100, 36};
    case eImage_BoxshotCTButton:
    case eImage_BoxshotHelpButton:
    case eImage_BoxshotOptsButton:
    case eImage_BoxshotPlayButton:
    case eImage_BoxshotQuitButton:
    case eImage_BoxshotSOButton:
        return {180, 48};
    case eImage_PopupButton1:
        return {140, 40};
    case eImage_OrangeDlgTileGrid:
    case eImage_GreenDlgTileGrid:
        return {20, 20};
    case eImage_Leftarrow:
    case eImage_Rightarrow:
        return {32, 32};
    case eImage_Radiobuttonstrip:
    case eImage_Radioblank:
    case eImage_Radioselected:
    case eImage_CheckboxStrip:
    case eImage_Checkmark:
        return {24, 24};
    case eImage_WideSlider2:
        return {300, 24};
    case eImage_Sliderhandle:
        return {20, 32};
    case eImage_UpArrowButton:
    case eImage_DownArrowButton:
        return {24, 24};
    // The roster's track fills the room between its two 24-pixel arrows.
    case eImage_VerticalScrollTrack:
        return {20, 212};
    case eImage_VerticalScrollKnob:
        return {20, 40};
    case eImage_BambooMeterFrame1:
        return {336, 34};
    case eImage_StatusBarSliceB:
    case eImage_StatusBarSliceR:
        return {4, 14};
    case eImage_HealthBarbulb:
        return {24, 24};
    case eImage_LoadColor:
        return {8, 23};
    case eImage_FocusCircle:
        return {68, 40};
    case eImage_MapCloud01:
    case eImage_CloudVariations1:
    case eImage_CloudVariations2:
    case eImage_CloudVariations3:
        return {180, 100};
    case eImage_SmallLogo:
        return {200, 100};
    case eImage_Story3Page3Peep1:
    case eImage_Story3Page3Peep2:
    case eImage_Story3Page3Peep3:
    case eImage_Story3Page3Peep4:
        return {120, 180};
    case eImage_Story3Page3Leaf:
    case eImage_Story3Page4Leaf:
        return {64, 64};
    case eImage_Logo1:
        return {376, 200};
    case eImage_MwkLogo:
        return {150, 150};
    case eImage_Empty1:
        return {120, 28};
    case eImage_Arrowglow:
    case eImage_Arrowglowdown:
    case eImage_Arrowleftglow:
    case eImage_Arrowrightglow:
        return {64, 64};
    case eImage_PuzzleCovers:
        return {120, 90};
    case eImage_CollectingFishscalesCollectionscreen:
    case eImage_CollectingLabCollectionscreen:
    case eImage_CollectingMausoleumCollectionscreen:
    case eImage_CollectingFlutetopsCollectionscreen:
        return {64, 64};
    case eImage_TechScience:
    case eImage_TechMedicine:
    case eImage_TechLearning:
    case eImage_TechRestoration:
    case eImage_TechFoodmastery:
    case eImage_TechDendrology:
        return {150, 110};
    case eImage_TechBuyBtn:
    case eImage_TechInfoBtn:
        return {100, 32};
    case eImage_MapFoodbin:
        return {56, 40};
    case eImage_LakeStrip:
        return {236, 134};
    case eImage_WavesProto:
        return {50, 50};
    case eImage_YellowSparkle:
    case eImage_Sparklestrip2:
    case eImage_Sparklestrip:
    case eImage_SharpSparkle:
    case eImage_BlurrySparkle:
        return {24, 24};
    case eImage_Dust2:
        return {40, 30};
    case eImage_Algae:
        return {40, 40};
    case eImage_Rainbow:
        return {80, 50};
    case eImage_Bubble:
        return {16, 16};
    case eImage_Candlestrip:
        return {12, 24};
    case eImage_Frogstrip1:
    case eImage_Frogstrip2:
        return {40, 32};
    case eImage_Firestrip:
    case eImage_Firestrip_Second:
        return {128, 128};
    case eImage_Petalstrip:
        return {20, 20};
    case eImage_Leafstrip:
        return {24, 24};
    case eImage_WaterfallanimA:
        return {48, 96};
    case eImage_Waterfallanimb:
        return {64, 48};
    case eImage_Foam:
        return {64, 32};
    case eImage_Carrying:
        return {24, 24};
    case eImage_Spray:
        return {48, 48};
    case eImage_CollectablesSmall:
        return {40, 40};
    case eImage_Footprints:
        return {16, 12};
    case eImage_Raindrops:
        return {16, 16};
    case eImage_Smokestriplight:
    case eImage_Smokestripdark:
        return {48, 64};
    case eImage_ReefFish1:
    case eImage_ReefFish2:
    case eImage_ReefFish3:
        return {32, 20};
    case eImage_BeestriplargeFinal2:
        return {56, 56};
    case eImage_Fishflop:
        return {36, 28};
    case eImage_Bubblestrip:
        return {24, 24};
    case eImage_Amppuddle:
        return {64, 40};
    case eImage_Woodpile:
        return {48, 28};
    case eImage_Scaffolding:
        return {80, 56};
    // Four graves side by side; the mausoleum takes the whole picture as one grave of its
    // wall, its figure standing 104 pixels below the top.
    case eImage_Graves:
    case eImage_Graves_Second:
        return {36, 150};
    case eImage_PeepShadow1:
        return {68, 40};
    case eImage_Skelly:
        return {48, 64};
    case eImage_Ripple:
        return {64, 64};
    case eImage_Sunbeam:
        return {160, 400};
    case eImage_MapFog:
        return {400, 300};
    case eImage_Sciencelab:
        return {150, 80};
    case eImage_AlchemyLab0:
    case eImage_AlchemyLab1_Second:
    case eImage_AlchemyLab2:
    case eImage_AlchemyLab3:
    case eImage_AlchemyLab4:
        return {120, 100};
    case eImage_HutStates:
        return {160, 168};
    case eImage_ClothinghutStates:
        return {144, 112};
    case eImage_LoveshackStates:
        return {136, 120};
    case eImage_NurseryhutStates:
        return {184, 104};
    case eImage_HospitalStates:
        return {192, 144};
    case eImage_Bird:
        return {24, 20};
    case eImage_BirdShadow:
        return {20, 8};
    case eImage_Dragonflies:
        return {32, 32};
    case eImage_Hummingbirdstrip:
        return {48, 40};
    case eImage_Rosterbush:
        return {48, 32};
    default:
        break;
    }
    if (r.id >= eImage_NorthPierHoleEast && r.id <= eImage_SouthPierHoleNorthEast) return {28, 20};
    if (r.id >= eImage_FemaleHeads && r.id <= eImage_Bigbodies) {
        if (r.id == kBigHeads) return {kBigHeadFrameWidth, kBigHeadFrameHeight};
        if (r.id == kBigBodies) return {kBigBodyFrameWidth, kBigBodyFrameHeight};
        if (r.id == kFemaleHeads || r.id == kMaleHeads) return {kHeadFrameWidth, kHeadFrameHeight};
        return {kBodyFrameWidth, kBodyFrameHeight};
    }
    return {800, 600};
}

// A colour for a record, by what its name says it shows, else by its name's hash.
Rgba HueOf(const ImageRecord& r) {
    const std::string n = Lower(r.file);
    struct Word {
        const char* word;
        Rgba colour;
    };
    static const Word kWords[] = {
        {"moss", {92, 140, 60}},       {"soap", {240, 240, 230}},    {"rubble", {140, 136, 128}},
        {"rock", {136, 132, 124}},     {"stone", {140, 136, 128}},   {"net", {150, 110, 70}},
        {"fish", {120, 170, 200}},     {"lei", {236, 120, 170}},     {"cloth", {222, 206, 170}},
        {"branch", {110, 76, 44}},     {"sap", {30, 24, 20}},        {"suds", {220, 240, 250}},
        {"water", {90, 160, 220}},     {"stalks", {90, 170, 70}},    {"puddle", {110, 140, 170}},
        {"wood", {140, 100, 60}},      {"scaffold", {150, 110, 64}}, {"berry", {90, 40, 110}},
        {"tool", {170, 170, 176}},     {"star", {250, 210, 60}},     {"sparkle", {255, 240, 140}},
        {"smoke", {150, 150, 150}},    {"fire", {250, 140, 40}},     {"leaf", {90, 170, 60}},
        {"petal", {250, 160, 190}},    {"frog", {90, 170, 60}},      {"crab", {220, 80, 50}},
        {"bee", {240, 200, 40}},       {"bird", {150, 110, 70}},     {"butterfly", {120, 200, 90}},
        {"dragon", {80, 200, 210}},    {"humming", {70, 180, 120}},  {"bubble", {190, 230, 250}},
        {"dust", {200, 180, 140}},     {"algae", {90, 150, 60}},     {"candle", {250, 230, 150}},
        {"spray", {220, 240, 255}},    {"foam", {236, 246, 250}},    {"wave", {200, 230, 250}},
        {"ripple", {200, 230, 250}},   {"rain", {170, 200, 240}},    {"undertoe", {236, 246, 250}},
        {"break", {236, 246, 250}},    {"footprint", {120, 96, 64}}, {"skelly", {236, 232, 220}},
        {"grave", {150, 146, 140}},    {"trophy", {230, 190, 70}},   {"mausoleum", {160, 150, 136}},
        {"tech", {150, 110, 190}},     {"carving", {200, 170, 120}}, {"bamboo", {190, 170, 90}},
        {"health", {220, 60, 60}},     {"cloud", {250, 250, 250}},   {"fog", {230, 236, 240}},
        {"sun", {255, 240, 170}},      {"light", {255, 240, 170}},   {"hand", {236, 196, 160}},
        {"pot", {90, 90, 96}},         {"alchemy", {120, 110, 100}}, {"lab", {170, 180, 190}},
        {"pier", {60, 44, 30}},        {"board", {150, 110, 70}},    {"rainbow", {230, 120, 200}},
        {"rosterbush", {110, 80, 50}}, {"bin", {140, 100, 60}},      {"logo", {70, 120, 90}},
        {"banana", {90, 170, 60}},     {"hotrock", {180, 80, 50}},   {"cork", {130, 120, 110}},
        {"hole", {100, 80, 60}},       {"slider", {190, 170, 120}},  {"scroll", {190, 170, 120}},
        {"radio", {230, 220, 190}},    {"check", {230, 220, 190}},   {"peep", {226, 180, 140}},
        {"orange", {240, 150, 50}},    {"green", {90, 170, 90}},     {"focus", {255, 230, 90}},
    };
    for (const Word& w : kWords)
        if (Has(n, w.word)) return w.colour;
    const uint32_t h = HashString(n);
    return Rgba(static_cast<uint8_t>(80 + (h & 0x7F)), static_cast<uint8_t>(80 + ((h >> 8) & 0x7F)),
                static_cast<uint8_t>(80 + ((h >> 16) & 0x7F)));
}

std::string StemOf(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void FillRounded(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba col) {
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    for (int32_t y = static_cast<int32_t>(y0); y < static_cast<int32_t>(std::ceil(y1)); ++y) {
        for (int32_t x = static_cast<int32_t>(x0); x < static_cast<int32_t>(std::ceil(x1)); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float dx = std::max({x0 + radius - px, 0.0f, px - (x1 - radius)});
            const float dy = std::max({y0 + radius - py, 0.0f, py - (y1 - radius)});
            const float d = std::sqrt(dx * dx + dy * dy);
            c.Blend(x, y, col, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

// The id and frame, small, where they fit.
void Label(Canvas& c, TextRenderer& text, int32_t x0, int32_t y0, int32_t w, int32_t h,
           const std::string& s, Rgba colour) {
    if (w < 12 || h < 10) return;
    const int32_t size = std::clamp(std::min(h / 3, w / 4), 8, 14);
    text.DrawCentred(c, Face::SansBold, size, x0 + 1, y0 + 1, x0 + w + 1, y0 + h + 1, s,
                     Rgba(0, 0, 0, 160));
    text.DrawCentred(c, Face::SansBold, size, x0, y0, x0 + w, y0 + h, s, colour);
}

std::string FrameLabel(int32_t id, int32_t frame, int32_t frames) {
    return frames > 1 ? std::to_string(id) + ":" + std::to_string(frame) : std::to_string(id);
}

// ---------------------------------------------------------------------------------------------

void PaintBackground(Canvas& c, const ImageRecord& r, TextRenderer& text) {
    const Rgba hue = HueOf(r);
    // Hands, masks and the tint lie over other pictures; the logos are whole screens.
    const bool overlay = r.id == eImage_Image1Page5Hands || r.id == eImage_Story3Page1mask ||
                         r.id == eImage_Story3Page5Hand || r.id == eImage_Story3Page5Mask ||
                         r.id == eImage_MausoleumTint;
    for (int32_t y = 0; y < c.Height(); ++y) {
        for (int32_t x = 0; x < c.Width(); ++x) {
            const float t = static_cast<float>(y) / std::max(1, c.Height() - 1);
            const float n =
                FractalNoise(static_cast<float>(x), static_cast<float>(y), 90, HashString(r.file));
            Rgba col = Mix(Shade(hue, 1.15f), Shade(hue, 0.45f), t * 0.8f + n * 0.25f);
            const float dx = (x - c.Width() / 2.0f) / c.Width(),
                        dy = (y - c.Height() / 2.0f) / c.Height();
            col = Shade(col, 1.0f - (dx * dx + dy * dy) * 0.9f);
            c.Set(x, y, overlay ? WithAlpha(col, 0) : col);
        }
    }
    if (r.id == eImage_MausoleumTint) {
        c.Fill(Rgba(40, 30, 20, 90));
    } else if (overlay) {
        // Overlays and masks: one soft shape in the middle over a clear picture.
        c.FillEllipse(c.Width() / 2.0f, c.Height() / 2.0f, c.Width() * 0.3f, c.Height() * 0.3f,
                      WithAlpha(hue, 200));
    } else {
        c.FrameRect(6, 6, c.Width() - 6, c.Height() - 6, 4, WithAlpha(Shade(hue, 0.35f), 200));
        for (int32_t k = 0; k < 6; ++k)
            c.RingEllipse(c.Width() / 2.0f, c.Height() * 0.55f, 60.0f + k * 55, 30.0f + k * 28, 2,
                          WithAlpha(Shade(hue, 1.4f), 60));
    }
    const int32_t big = std::clamp(c.Height() / 10, 10, 48);
    text.DrawCentred(c, Face::SansBold, big, 0, c.Height() / 2 - big, c.Width(),
                     c.Height() / 2 + big / 2, StemOf(r.file), Rgba(255, 255, 255, 230));
    text.DrawCentred(c, Face::Sans, big / 2, 0, c.Height() / 2 + big / 2, c.Width(),
                     c.Height() / 2 + big + big / 2, "image " + std::to_string(r.id),
                     Rgba(255, 255, 255, 200));
}

// The island screen's frame: the view (8, 37)-(790, 462) and the focus lens stay clear.
void PaintHud(Canvas& c, TextRenderer& text) {
    const Rgba wood(120, 84, 48), dark(70, 46, 26), light(190, 150, 96);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const float n = FractalNoise(static_cast<float>(x) * 3, static_cast<float>(y), 30, 77);
            c.Set(x, y, Shade(wood, 0.8f + 0.4f * n));
        }
    for (int32_t y = 37; y < 462; ++y)
        for (int32_t x = 8; x < 790; ++x)
            c.Set(x, y, Rgba(0, 0, 0, 0));
    c.FrameRect(4, 33, 794, 466, 4, dark);
    c.FrameRect(2, 31, 796, 468, 2, light);
    // The bottom panel: places for the buttons, the tribe's numbers and the lens.
    FillRounded(c, 236, 478, 620, 590, 10, Shade(wood, 1.25f));
    c.FrameRect(236, 478, 620, 590, 2, dark);
    FillRounded(c, 171, 488, 221, 584, 12, Rgba(150, 110, 70));
    c.FillEllipse(196, 520, 18, 12, Rgba(110, 76, 44));
    c.FillEllipse(196, 556, 18, 12, Rgba(110, 76, 44));
    c.FillEllipse(725, 463, 60, 58, Rgba(0, 0, 0, 0));
    for (int32_t y = 408; y < 518; ++y)
        for (int32_t x = 669; x < 782; ++x) {
            const float dx = (x - 725.5f) / 56.0f, dy = (y - 463.0f) / 55.0f;
            if (dx * dx + dy * dy < 1.0f) c.Set(x, y, Rgba(0, 0, 0, 0));
        }
    c.RingEllipse(725.5f, 463, 57, 56, 5, dark);
    text.Draw(c, Face::SansBold, 11, 246, 588, "image 209", Rgba(255, 255, 255, 140));
}

void PaintButtonFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                      int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const std::string n = Lower(r.file);
    Rgba base = HueOf(r);
    if (frame == 1) base = Mix(base, Rgba(255, 255, 255), 0.35f); // hover: lighter
    if (frame == 2) base = Shade(base, 0.62f);                    // pressed: darker
    const float inset = frame == 2 ? 2.0f : 0.0f;
    FillRounded(c, x0 + 1.0f + inset, y0 + 2.0f + inset, x0 + w - 1.0f, y0 + h - 1.0f, h * 0.35f,
                Rgba(0, 0, 0, 90));
    FillRounded(c, x0 + 1.0f + inset, y0 + 1.0f + inset, x0 + w - 2.0f + inset,
                y0 + h - 3.0f + inset, h * 0.35f, Shade(base, 0.55f));
    FillRounded(c, x0 + 3.0f + inset, y0 + 3.0f + inset, x0 + w - 4.0f + inset,
                y0 + h - 5.0f + inset, h * 0.3f, base);
    FillRounded(c, x0 + 5.0f + inset, y0 + 4.0f + inset, x0 + w - 6.0f + inset,
                y0 + h * 0.45f + inset, h * 0.25f,
                WithAlpha(Rgba(255, 255, 255), frame == 2 ? 30 : 70));
    if (frame == 1) {
        // Hover glows round its edge.
        for (int k = 0; k < 2; ++k)
            c.FrameRect(x0 + 1 + k, y0 + 1 + k, x0 + w - 1 - k, y0 + h - 1 - k, 1,
                        Rgba(255, 250, 200, 120));
    }
    const float cx = x0 + w / 2.0f + inset, cy = y0 + h / 2.0f - 1 + inset;
    const float s = std::min(w, h) * 0.28f;
    const Rgba ink = Shade(base, 0.3f);
    const bool up = Has(n, "up") && !Has(n, "popup"), down = Has(n, "dwn") || Has(n, "down");
    const bool left = Has(n, "lt") || Has(n, "arrowl") || Has(n, "leftarrow");
    const bool right = Has(n, "rt") || Has(n, "arrowr") || Has(n, "rightarrow");
    if (up)
        c.FillTriangle(cx - s, cy + s * 0.6f, cx + s, cy + s * 0.6f, cx, cy - s * 0.8f, ink);
    else if (down)
        c.FillTriangle(cx - s, cy - s * 0.6f, cx + s, cy - s * 0.6f, cx, cy + s * 0.8f, ink);
    else if (left)
        c.FillTriangle(cx + s * 0.6f, cy - s, cx + s * 0.6f, cy + s, cx - s * 0.8f, cy, ink);
    else if (right)
        c.FillTriangle(cx - s * 0.6f, cy - s, cx - s * 0.6f, cy + s, cx + s * 0.8f, cy, ink);
    if (h >= 28 && w >= 60)
        text.Draw(c, Face::Sans, 8, x0 + w - 30, y0 + h - 5,
                  std::to_string(r.id) + ":" + std::to_string(frame), WithAlpha(ink, 200));
}

void PaintToggleFrame(Canvas& c, const ImageRecord& r, int32_t frame, int32_t x0, int32_t y0,
                      int32_t w, int32_t h) {
    const Rgba base = HueOf(r);
    const bool radio = Has(Lower(r.file), "radio");
    if (radio) {
        c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.42f, h * 0.42f, Shade(base, 0.5f));
        c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.34f, h * 0.34f, base);
        if (frame == 1)
            c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.18f, h * 0.18f, Rgba(40, 90, 40));
    } else {
        FillRounded(c, x0 + 2.0f, y0 + 2.0f, x0 + w - 2.0f, y0 + h - 2.0f, 4, Shade(base, 0.5f));
        FillRounded(c, x0 + 4.0f, y0 + 4.0f, x0 + w - 4.0f, y0 + h - 4.0f, 3, base);
        if (frame == 1) {
            c.Line(x0 + 7.0f, y0 + h / 2.0f, x0 + w * 0.45f, y0 + h - 7.0f, 3, Rgba(40, 90, 40));
            c.Line(x0 + w * 0.45f, y0 + h - 7.0f, x0 + w - 6.0f, y0 + 6.0f, 3, Rgba(40, 90, 40));
        }
    }
}

// A flat tinted shape filling most of its frame.
void PaintSpriteFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                      int32_t frames, int32_t x0, int32_t y0, int32_t w, int32_t h, bool animate) {
    const Rgba hue = HueOf(r);
    const uint32_t shape = HashString(r.file) % 3;
    float scale = 0.9f, alpha = 1.0f, lift = 0.0f;
    if (animate && frames > 1) {
        const float t = static_cast<float>(frame) / (frames - 1);
        scale = 0.45f + 0.5f * std::sin(kPi * (0.15f + 0.7f * t));
        alpha = frame == frames - 1 ? 0.5f : 1.0f - 0.4f * t;
        lift = -h * 0.15f * t;
    }
    const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f + lift;
    const float rx = w * 0.45f * scale, ry = h * 0.45f * scale;
    const Rgba fill = WithAlpha(hue, static_cast<uint8_t>(235 * alpha));
    const Rgba edge = WithAlpha(Shade(hue, 0.55f), static_cast<uint8_t>(235 * alpha));
    if (shape == 0) {
        c.FillEllipse(cx, cy, rx, ry, edge);
        c.FillEllipse(cx, cy, std::max(1.0f, rx - 1.5f), std::max(1.0f, ry - 1.5f), fill);
    } else if (shape == 1) {
        FillRounded(c, cx - rx, cy - ry, cx + rx, cy + ry, std::min(rx, ry) * 0.4f, edge);
        FillRounded(c, cx - rx + 1.5f, cy - ry + 1.5f, cx + rx - 1.5f, cy + ry - 1.5f,
                    std::min(rx, ry) * 0.35f, fill);
    } else {
        c.FillTriangle(cx, cy - ry, cx + rx, cy, cx, cy + ry, edge);
        c.FillTriangle(cx, cy - ry, cx - rx, cy, cx, cy + ry, edge);
        c.FillTriangle(cx, cy - ry + 2, cx + rx - 2, cy, cx, cy + ry - 2, fill);
        c.FillTriangle(cx, cy - ry + 2, cx - rx + 2, cy, cx, cy + ry - 2, fill);
    }
    c.FillEllipse(cx - rx * 0.35f, cy - ry * 0.35f, rx * 0.25f, ry * 0.2f,
                  WithAlpha(Rgba(255, 255, 255), static_cast<uint8_t>(90 * alpha)));
    if (h >= 20 && w >= 20)
        Label(c, text, x0, y0, w, h, FrameLabel(r.id, frame, frames), Rgba(255, 255, 255, 230));
}

// Frame 0 the pale underside, frame 1 the dark top side a resting leaf shows; both with a midrib.
void PaintLeaf(Canvas& c, int32_t frame, int32_t w, int32_t h) {
    const Rgba body = frame == 1 ? Rgba(60, 130, 40) : Rgba(150, 190, 90);
    const Rgba rim = Shade(body, 0.6f);
    const float cx = w / 2.0f, cy = h / 2.0f;
    c.FillEllipse(cx, cy, w * 0.46f, h * 0.38f, rim);
    c.FillEllipse(cx, cy, w * 0.4f, h * 0.3f, body);
    c.Line(w * 0.1f, cy, w * 0.9f, cy, 1.0f, rim);
}

void PaintShadow(Canvas& c, int32_t w, int32_t h) {
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.45f, h * 0.4f, Rgba(0, 0, 0, 60));
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.3f, h * 0.26f, Rgba(0, 0, 0, 50));
}

void PaintRing(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    if (r.id == eImage_FocusWindowLens) {
        // The lens frame: a rim of polished wood.
        c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.47f, h * 0.47f, 6, Rgba(110, 76, 44));
        c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.47f, h * 0.47f, 2, Rgba(200, 160, 100));
    } else {
        c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.45f, h * 0.42f, 3, Rgba(255, 230, 90, 230));
    }
}

void PaintCloud(Canvas& c, const ImageRecord& r) {
    Rng rng(HashString(r.file));
    for (int k = 0; k < 9; ++k)
        c.FillEllipse(rng.Range(40, 140), rng.Range(40, 60), rng.Range(22, 40), rng.Range(16, 28),
                      Rgba(250, 250, 252, 170));
}

// The fog puff: a white cloud whose alpha falls off smoothly to nothing at the edges. The
// sunbeam: a pale gold shaft, slanting a little, brightest at the top and fading at its foot.
void PaintHaze(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    const bool beam = r.id == eImage_Sunbeam;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            float a;
            if (beam) {
                // Drawn hanging down into the view, so most of its length shows.
                const float centre = 0.62f - 0.24f * v;
                const float across = std::fabs(u - centre) / (0.22f + 0.1f * v);
                const float tail = v > 0.8f ? (1.0f - v) / 0.2f : 1.0f;
                a = std::max(0.0f, 1.0f - across * across) * (1.0f - 0.35f * v) * tail * 170.0f;
            } else {
                const float dx = (u - 0.5f) * 2.0f, dy = (v - 0.5f) * 2.0f;
                const float d2 = dx * dx + dy * dy;
                const float lumps =
                    0.85f + 0.15f * std::sin(7.0f * u + 5.0f * v) * std::cos(9.0f * v - 3.0f * u);
                a = std::max(0.0f, 1.0f - d2) * std::max(0.0f, 1.0f - d2) * lumps * 190.0f;
            }
            if (a < 1.0f) continue;
            const Rgba tone = beam ? Rgba(255, 244, 200) : Rgba(236, 240, 244);
            c.Set(x, y, WithAlpha(tone, static_cast<uint8_t>(std::min(255.0f, a))));
        }
    }
}

void PaintMask(Canvas& c, int32_t w, int32_t h) {
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.46f, h * 0.46f, Rgba(255, 255, 255, 255));
}

void PaintMeter(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    if (r.id == eImage_BambooMeterFrame1) {
        FillRounded(c, 0, 0, static_cast<float>(w), static_cast<float>(h), 8, Rgba(150, 130, 60));
        FillRounded(c, 4, 4, w - 4.0f, h - 4.0f, 6, Rgba(60, 48, 24, 120));
        for (int32_t x = 40; x < w; x += 48)
            c.FillRect(x, 0, x + 3, h, Rgba(110, 96, 40));
    } else if (r.id == eImage_LoadColor) {
        c.FillRect(0, 0, w, h, Rgba(80, 180, 90));
        c.FillRect(0, 0, w, 4, Rgba(140, 220, 150));
    } else {
        c.FillRect(0, 0, w, h,
                   r.id == eImage_StatusBarSliceB ? Rgba(60, 110, 220) : Rgba(220, 50, 50));
        c.FillRect(0, 0, w, 3, Rgba(255, 255, 255, 120));
    }
}

// A nine-piece frame: corners, edges and middle of a rounded panel.
void PaintDialogTiles(Canvas& c, const ImageRecord& r, int32_t fw, int32_t fh) {
    const Rgba base = HueOf(r), edge = Shade(base, 0.5f);
    Canvas panel(fw * 3, fh * 3);
    FillRounded(panel, 0, 0, fw * 3.0f, fh * 3.0f, fw * 0.8f, edge);
    FillRounded(panel, 3, 3, fw * 3 - 3.0f, fh * 3 - 3.0f, fw * 0.7f, base);
    for (int32_t k = 0; k < 9; ++k)
        c.Draw(panel.Crop((k % 3) * fw, (k / 3) * fh, fw, fh), k * fw, 0);
}

// The stages of a building: rubble, posts, walls, the finished house; frames 4 and 5 only give
// the outlines that the building stamps into the map.
void PaintBuildingFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                        int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const Rgba wall = r.id == eImage_HospitalStates ? Rgba(230, 226, 214) : Rgba(170, 126, 80);
    const Rgba roof = r.id == eImage_LoveshackStates     ? Rgba(200, 80, 110)
                      : r.id == eImage_NurseryhutStates  ? Rgba(90, 140, 200)
                      : r.id == eImage_ClothinghutStates ? Rgba(150, 90, 170)
                                                         : Rgba(196, 170, 96);
    const float bx0 = x0 + w * 0.1f, bx1 = x0 + w * 0.9f;
    const float by0 = y0 + h * 0.38f, by1 = y0 + h * 0.97f;
    if (frame >= 4) {
        // Outlines: frame 4 the whole work area, frame 5 the walls with the ward left open.
        if (frame == 4 || r.id != eImage_HospitalStates)
            c.FillRect(static_cast<int32_t>(bx0), static_cast<int32_t>(by0),
                       static_cast<int32_t>(bx1), static_cast<int32_t>(by1),
                       Rgba(255, 255, 255, 255));
        if (frame == 5) {
            c.FillRect(static_cast<int32_t>(bx0), static_cast<int32_t>(by0),
                       static_cast<int32_t>(bx1), static_cast<int32_t>(by1),
                       Rgba(255, 255, 255, 255));
            if (r.id == eImage_HospitalStates) // the hospital's ward, where patients lie
                c.FillRect(x0 + 60, y0 + 56, x0 + 190, y0 + 124, Rgba(0, 0, 0, 0));
        }
        Label(c, text, x0, y0, w, h / 3, FrameLabel(r.id, frame, 6), Rgba(80, 80, 80, 255));
        return;
    }
    c.FillEllipse(x0 + w / 2.0f, by1 - 4, w * 0.46f, h * 0.1f, Rgba(0, 0, 0, 70));
    Rng rng(static_cast<uint64_t>(r.id * 10 + frame));
    if (frame == 0) {
        for (int k = 0; k < 22; ++k) {
            const float sx = rng.Range(bx0, bx1), sy = rng.Range(by0 + h * 0.2f, by1);
            c.FillEllipse(sx, sy, rng.Range(4, 10), rng.Range(3, 7), Rgba(130, 124, 116));
        }
        for (int k = 0; k < 8; ++k) {
            const float sx = rng.Range(bx0, bx1), sy = rng.Range(by0 + h * 0.2f, by1);
            c.Line(sx - 12, sy, sx + 12, sy + rng.Range(-8, 8), 4, Rgba(110, 76, 44));
        }
    } else {
        const float wallTop = frame == 1 ? by1 - h * 0.2f : by0;
        c.FillRect(static_cast<int32_t>(bx0), static_cast<int32_t>(wallTop),
                   static_cast<int32_t>(bx1), static_cast<int32_t>(by1), wall);
        c.FrameRect(static_cast<int32_t>(bx0), static_cast<int32_t>(wallTop),
                    static_cast<int32_t>(bx1), static_cast<int32_t>(by1), 2, Shade(wall, 0.6f));
        for (float px = bx0; px <= bx1; px += (bx1 - bx0) / 4)
            c.Line(px, by0 - (frame == 3 ? 0 : 10), px, by1, 4, Rgba(110, 76, 44));
        if (frame == 3) {
            c.FillTriangle(x0 + w * 0.02f, by0 + 2, x0 + w * 0.98f, by0 + 2, x0 + w / 2.0f,
                           y0 + h * 0.05f, roof);
            c.FillTriangle(x0 + w * 0.1f, by0 - 2, x0 + w * 0.9f, by0 - 2, x0 + w / 2.0f,
                           y0 + h * 0.1f, Shade(roof, 1.15f));
            // The door where the building's door cell lies.
            c.FillRect(static_cast<int32_t>(x0 + w * 0.62f), static_cast<int32_t>(by1 - h * 0.26f),
                       static_cast<int32_t>(x0 + w * 0.78f), static_cast<int32_t>(by1),
                       Rgba(80, 54, 30));
        } else if (frame == 2) {
            c.Line(x0 + w * 0.1f, by0, x0 + w / 2.0f, y0 + h * 0.1f, 4, Rgba(110, 76, 44));
            c.Line(x0 + w * 0.9f, by0, x0 + w / 2.0f, y0 + h * 0.1f, 4, Rgba(110, 76, 44));
        }
    }
    Label(c, text, x0, static_cast<int32_t>(by0), w, static_cast<int32_t>(by1 - by0),
          FrameLabel(r.id, frame, 6), Rgba(255, 255, 255, 230));
}

// The great tree as the progress stage shows it: from bare and grey (0) to full and flowering
// (5). The picture hangs at (510, -90); its trunk stands on the blocked cells round (1000, 396).
void PaintTree(Canvas& c, int32_t stage) {
    const float tx = 490, ty = 486; // the trunk's foot in the picture
    Rng rng(0x7EEE + static_cast<uint64_t>(stage));
    const float health = stage / 5.0f;
    const Rgba bark = Mix(Rgba(90, 80, 74), Rgba(104, 74, 46), health);
    c.Line(tx, ty, tx, ty - 190, 70, bark);
    for (int k = 0; k < 7; ++k) {
        const float a = kPi * (1.1f + 0.8f * k / 6.0f);
        c.Line(tx, ty - 160, tx + std::cos(a) * 330, ty - 190 + std::sin(a) * 170, 22 - k, bark);
    }
    const Rgba leaves = Mix(Rgba(120, 116, 80), Rgba(46, 120, 44), health);
    const int clusters = 30 + stage * 14;
    for (int k = 0; k < clusters; ++k) {
        const float a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit());
        const float lx = tx + std::cos(a) * 400 * d, ly = 250 + std::sin(a) * 190 * d;
        if (ly > ty - 150) continue; // keep the trunk's foot and the meadow in sight
        c.FillEllipse(lx, ly, rng.Range(40, 70), rng.Range(30, 50),
                      WithAlpha(Shade(leaves, rng.Range(0.8f, 1.15f)), 235));
    }
    if (stage >= 4)
        for (int k = 0; k < stage * 20; ++k)
            c.FillEllipse(tx + rng.Range(-380, 380), rng.Range(80, 300), 4, 4,
                          Rgba(250, 200, 220, 230));
}

void PaintNet(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    const bool done = r.id == eImage_UpperNetComplete || r.id == eImage_LowerNetComplete;
    const Rgba rope = done ? Rgba(176, 140, 90) : Rgba(140, 110, 70, 200);
    for (float x = 6; x < w - 4; x += 10)
        c.Line(x, 6, x + (done ? 0 : (static_cast<int>(x) % 3) * 4.0f), h - 6.0f, 1.5f, rope);
    for (float y = 6; y < h - 4; y += 10)
        if (done || static_cast<int>(y) % 20 != 16) c.Line(6, y, w - 6.0f, y, 1.5f, rope);
    c.FrameRect(2, 2, w - 2, h - 2, 3, Rgba(110, 76, 44));
}

void PaintPierHole(Canvas& c, int32_t w, int32_t h) {
    c.FillRect(2, 2, w - 2, h - 2, Rgba(40, 30, 20, 230));
    c.Line(2, h / 2.0f, w - 4.0f, h / 2.0f - 3, 3, Rgba(120, 86, 50));
}

// Exposed sand at low tide over the south-east beach, with pools left by the sea.
void PaintLowTide(Canvas& c) {
    Rng rng(0x71DE);
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            const float ix = x + 1180.0f, iy = y + 1538.0f;
            const Terrain t = TerrainAt(static_cast<int32_t>(ix), static_cast<int32_t>(iy));
            if (t == Terrain::Shallows || t == Terrain::DeepSea) {
                const float n = ValueNoise(ix, iy, 30, 91);
                c.Set(x, y, Rgba(196, 180, 136, static_cast<uint8_t>(120 + 100 * n)));
            }
        }
    for (int k = 0; k < 30; ++k)
        c.FillEllipse(rng.Range(400, 700), rng.Range(100, 480), rng.Range(6, 16), rng.Range(4, 10),
                      Rgba(110, 170, 190, 200));
}

Rgba ItemColour(int32_t item) {
    const uint32_t h = Hash32(static_cast<uint32_t>(item) * 2654435761u);
    return Rgba(static_cast<uint8_t>(90 + (h & 0x9F)), static_cast<uint8_t>(90 + ((h >> 8) & 0x9F)),
                static_cast<uint8_t>(90 + ((h >> 16) & 0x9F)));
}

// carrying.png: frame n shows item n.
void PaintItem(Canvas& c, TextRenderer& text, int32_t item, int32_t x0, int32_t y0, int32_t w,
               int32_t h) {
    const Rgba col = ItemColour(item);
    c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.42f, h * 0.38f, Shade(col, 0.5f));
    c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.36f, h * 0.32f, col);
    text.DrawCentred(c, Face::SansBold, 10, x0, y0, x0 + w, y0 + h, std::to_string(item),
                     Rgba(20, 20, 20, 230));
}

// Collection pieces and crabs: frame i of collectables_small.png is item 70 + i.
void PaintPiece(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame, int32_t x0,
                int32_t y0, int32_t w, int32_t h) {
    int32_t collection = frame / 12, piece = frame % 12;
    if (r.id == eImage_CollectingMausoleumIngame) collection = 2;
    if (r.id == eImage_CollectingFlutetopsIngame) collection = 3;
    if (r.id >= eImage_CollectingFishscalesCollectionscreen &&
        r.id <= eImage_CollectingFlutetopsCollectionscreen)
        collection = r.id == eImage_CollectingFishscalesCollectionscreen  ? 0
                     : r.id == eImage_CollectingLabCollectionscreen       ? 1
                     : r.id == eImage_CollectingMausoleumCollectionscreen ? 2
                                                                          : 3;
    static const Rgba kKinds[5] = {
        {90, 190, 200}, {170, 176, 186}, {200, 170, 120}, {160, 120, 70}, {220, 80, 50}};
    const Rgba base = kKinds[std::min(collection, 4)];
    const Rgba rim = piece < 4   ? Rgba(170, 110, 60)
                     : piece < 8 ? Rgba(210, 210, 220)
                                 : Rgba(250, 210, 60);
    const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f;
    if (collection == 0) {
        c.FillEllipse(cx, cy, w * 0.4f, h * 0.3f, rim);
        c.FillEllipse(cx, cy, w * 0.34f, h * 0.24f, base);
    } else if (collection == 3) {
        FillRounded(c, cx - w * 0.15f, y0 + h * 0.1f, cx + w * 0.15f, y0 + h * 0.9f, 3, rim);
        FillRounded(c, cx - w * 0.1f, y0 + h * 0.14f, cx + w * 0.1f, y0 + h * 0.86f, 2, base);
    } else {
        FillRounded(c, x0 + w * 0.12f, y0 + h * 0.12f, x0 + w * 0.88f, y0 + h * 0.88f, 4, rim);
        FillRounded(c, x0 + w * 0.2f, y0 + h * 0.2f, x0 + w * 0.8f, y0 + h * 0.8f, 3, base);
    }
    if (w >= 24)
        text.DrawCentred(
            c, Face::SansBold, std::min(12, h / 3), x0, y0, x0 + w, y0 + h,
            std::to_string(r.id == eImage_CollectablesSmall ? eItemFirstPiece + frame : frame),
            Rgba(30, 30, 30, 230));
}

// ---------------------------------------------------------------------------------------------

Canvas Render(const ImageRecord& r, TextRenderer& text) {
    const Size f = SizeOf(r);
    const int32_t cols = Columns(r), rows = Rows(r), frames = cols * rows;
    const Motif motif = MotifOf(r);
    switch (motif) {
    case Motif::Villager:
        return PaintVillagerSheet(r.id);
    case Motif::Stream:
        return PaintStreamSection(r.id);
    case Motif::Tree: {
        Canvas c(f.w, f.h);
        PaintGreatTree(c, r.id - eImage_TreeState00);
        return c;
    }
    default:
        break;
    }
    Canvas c(f.w * cols, f.h * rows);
    if (PaintWorldPicture(c, r.id)) return c;
    if (motif == Motif::Background) {
        PaintBackground(c, r, text);
        return c;
    }
    if (motif == Motif::Hud) {
        PaintHud(c, text);
        return c;
    }
    if (motif == Motif::DialogTiles) {
        PaintDialogTiles(c, r, f.w, f.h);
        return c;
    }
    if (motif == Motif::LowTide) {
        PaintLowTide(c);
        return c;
    }
    for (int32_t frame = 0; frame < frames; ++frame) {
        const int32_t x0 = (frame % cols) * f.w, y0 = (frame / cols) * f.h;
        Canvas cell(f.w, f.h);
        if (PaintWorldFrame(cell, r.id, frame, frames)) {
            c.Draw(cell, x0, y0);
            continue;
        }
        switch (motif) {
        case Motif::Button:
            PaintButtonFrame(cell, text, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Toggle:
            PaintToggleFrame(cell, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Shadow:
            PaintShadow(cell, f.w, f.h);
            break;
        case Motif::Leaf:
            PaintLeaf(cell, frame, f.w, f.h);
            break;
        case Motif::Ring:
            PaintRing(cell, r, f.w, f.h);
            break;
        case Motif::Cloud:
            PaintCloud(cell, r);
            break;
        case Motif::Mask:
            PaintMask(cell, f.w, f.h);
            break;
        case Motif::Meter:
            PaintMeter(cell, r, f.w, f.h);
            break;
        case Motif::Haze:
            PaintHaze(cell, r, f.w, f.h);
            break;
        case Motif::Net:
            PaintNet(cell, r, f.w, f.h);
            break;
        case Motif::PierHole:
            PaintPierHole(cell, f.w, f.h);
            break;
        case Motif::Items:
            PaintItem(cell, text, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Pieces:
            PaintPiece(cell, text, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Building:
            PaintBuildingFrame(cell, text, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Lake:
            cell = PaintLakeFrame(r.id, frame, f.w, f.h);
            break;
        case Motif::Effect:
            PaintSpriteFrame(cell, text, r, frame, frames, 0, 0, f.w, f.h, true);
            break;
        default:
            PaintSpriteFrame(cell, text, r, frame, frames, 0, 0, f.w, f.h, false);
            break;
        }
        c.Draw(cell, x0, y0);
    }
    return c;
}

// The files the small profile writes: the cursors, a few buttons and frames, the loading
// screen, the HUD and the carried items.
constexpr int32_t kSmallPictures[] = {eImage_HandOpen,         eImage_Hand,
                                      eImage_BtnDone,          eImage_MainWideButton2,
                                      eImage_PopupButton1,     eImage_OrangeDlgTileGrid,
                                      eImage_GreenDlgTileGrid, eImage_Loading,
                                      eImage_MainUIBG,         eImage_Carrying};

} // namespace

void WritePictures(Output& out) {
    std::vector<const ImageRecord*> jobs;
    std::set<std::string> seen;
    for (int32_t id = 0; id < kImageCount; ++id) {
        const ImageRecord* r = FindImageRecord(id);
        if (!r || !r->file) continue;
        // The overview's picture is made from the painting with the island's files.
        if (id == eImage_OverviewBg) continue;
        if (out.Small() && std::find(std::begin(kSmallPictures), std::end(kSmallPictures), id) ==
                               std::end(kSmallPictures))
            continue;
        // A file two records share is written once, in the layout of the record with more
        // frames (graves.png is a plain picture and a strip of four).
        if (!seen.insert(r->file).second) continue;
        if (id == eImage_Graves) r = FindImageRecord(eImage_Graves_Second);
        jobs.push_back(r);
    }

    // For people: every picture's first frame, small, on one sheet.
    constexpr int32_t kThumbW = 110, kThumbH = 84, kThumbColumns = 16;
    std::vector<Canvas> thumbs(jobs.size());
    const bool preview = !out.PreviewDir().empty();

    std::atomic<size_t> next{0};
    auto work = [&] {
        TextRenderer text;
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const ImageRecord& r = *jobs[i];
            const Canvas sheet = Render(r, text);
            if (preview) {
                const Size f = SizeOf(r);
                const int32_t fw = std::min(f.w, sheet.Width()), fh = std::min(f.h, sheet.Height());
                const float k = std::min({1.0f, static_cast<float>(kThumbW - 4) / fw,
                                          static_cast<float>(kThumbH - 16) / fh});
                Canvas t(kThumbW, kThumbH, Rgba(200, 200, 200));
                for (int32_t y = 0; y < kThumbH - 12; y += 8)
                    for (int32_t x = (y / 8) % 2 * 8; x < kThumbW; x += 16)
                        t.FillRect(x, y, x + 8, y + 8, Rgba(170, 170, 170));
                t.Draw(sheet.Crop(0, 0, fw, fh)
                           .Resized(std::max(1, static_cast<int32_t>(fw * k)),
                                    std::max(1, static_cast<int32_t>(fh * k))),
                       2, 2);
                t.FillRect(0, kThumbH - 12, kThumbW, kThumbH, Rgba(40, 40, 40));
                text.Draw(t, Face::Sans, 9, 2, kThumbH - 3, std::to_string(r.id) + " " + r.file,
                          Rgba(255, 255, 255));
                thumbs[i] = std::move(t);
            }
            if (r.piecesAcross > 0 && r.pieceSuffix) {
                // A tiled sheet: pieces named prefix, column, row, suffix.
                const int32_t pw = sheet.Width() / r.piecesAcross;
                const int32_t ph = sheet.Height() / std::max(1, r.piecesDown);
                for (int32_t row = 0; row < r.piecesDown; ++row) {
                    for (int32_t column = 0; column < r.piecesAcross; ++column) {
                        char name[128];
                        std::snprintf(name, sizeof(name), "%s%d%d%s", r.file, column, row,
                                      r.pieceSuffix);
                        out.Picture(out.ImagePath(name), sheet.Crop(column * pw, row * ph, pw, ph));
                    }
                }
            } else {
                out.Picture(out.ImagePath(r.file), sheet);
            }
        }
    };
    RunOnWorkers(work);
    if (preview && !thumbs.empty()) {
        const int32_t rows =
            static_cast<int32_t>((thumbs.size() + kThumbColumns - 1) / kThumbColumns);
        Canvas sheet(kThumbColumns * kThumbW, rows * kThumbH, Rgba(60, 60, 60));
        for (size_t i = 0; i < thumbs.size(); ++i)
            sheet.Draw(thumbs[i], static_cast<int32_t>(i % kThumbColumns) * kThumbW,
                       static_cast<int32_t>(i / kThumbColumns) * kThumbH);
        for (int32_t part = 0; part * 8 < rows; ++part)
            WritePng(out.PreviewDir() + "/pictures" + std::to_string(part) + ".png",
                     sheet.Crop(0, part * 8 * kThumbH, sheet.Width(),
                                std::min(8, rows - part * 8) * kThumbH),
                     false);
    }
}

} // namespace datagen
