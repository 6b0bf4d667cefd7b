/*
 * Shrinks pictures into labelled cells of one fixed size and lays the cells out on PNG sheets, one
 * per group. The two public functions meet only through the caller: ContactThumbnail turns one
 * picture into a cell, and WriteContactSheets takes finished cells with a matching list of ids.
 * The id alone picks the sheet, through a table of id ranges with a fallback group for the rest.
 */
#include "tools/datagen/datagen_preview.h"

#include <algorithm>

#include "ids/image_ids.h"

namespace datagen {

namespace {

constexpr int32_t kCellW = 200, kCellH = 150, kColumns = 8;

struct Group {
    const char* name;
    std::vector<int32_t> ids; // inclusive ranges, first and last
};

// The screen that draws each picture; the island's world takes what no other screen claims.
const std::vector<Group>& Groups() {
    // A lone picture is written as a range with the same id at both ends. The ranges lean on the
    // numeric order of the eImage_ constants, so renumbering those can move pictures to another
    // sheet.
    static const std::vector<Group> kGroups = {
        {"front",
         {eImage_LeafGrid, eImage_LightBeams, eImage_BoxshotCTButton, eImage_BoxshotSOButton,
          eImage_Loading, eImage_SmallLogo, eImage_Qy2Boxshot, eImage_Qy2Boxshot, eImage_MwkLogo,
          eImage_MwkLogo, eImage_Logo1, eImage_Logo1}},
        {"hud",
         {eImage_HandOpen, eImage_Hand, eImage_FocusWindowMask, eImage_FocusWindowLens,
          eImage_BtnDetail, eImage_BtnMenu, eImage_BambooMeterFrame1, eImage_LoadColor,
          eImage_MainUIBG, eImage_MainUIBG, eImage_Empty1, eImage_Empty1}},
        {"dialogs",
         {eImage_BtnOrange, eImage_BtnOrange, eImage_MainWideButton2, eImage_MSButton04,
          eImage_PopupButton1, eImage_DownArrowButton, eImage_VerticalScrollTrack,
          eImage_VerticalScrollKnob, eImage_Arrowglow, eImage_Arrowrightglow}},
        {"information",
         {eImage_BtnCollectionsDone, eImage_BtnArrowRt, eImage_BtnDone, eImage_BtnDone,
          eImage_SelectvillagersUIBG, eImage_SelectvillagersUIBG, eImage_TechColorcarvingSlice1,
          eImage_TechColorcarvingSlice6, eImage_PuzzlesBg, eImage_PuzzlesBg, eImage_PuzzleCovers,
          eImage_PuzzleCovers, eImage_CollectionsUIBG, eImage_VDBG2}},
        {"help",
         {eImage_BtnHelpArrowl, eImage_BtnHelpArrowr, eImage_BtnCreditsHelp, eImage_BtnCreditsHelp,
          eImage_Help1, eImage_Credits}},
        {"trophies", {eImage_TrophiesUIBG, eImage_BtnTrophyarrowDown}},
        {"mausoleum",
         {eImage_MausoleumUiBg, eImage_MausoleumTint, eImage_Graves, eImage_Graves,
          eImage_Graves_Second, eImage_Graves_Second}},
        {"story", {eImage_Image1Page1, eImage_Story3Page5Mask}},
        {"villagers", {eImage_FemaleHeads, eImage_Bigbodies}},
    };
    return kGroups;
}

std::string GroupOf(int32_t id) {
    // Groups are tried in table order and the first hit wins. The test k + 1 < size keeps the pair
    // read in bounds.
    for (const Group& g : Groups())
        for (size_t k = 0; k + 1 < g.ids.size(); k += 2)
            if (id >= g.ids[k] && id <= g.ids[k + 1]) return g.name;
    return "island";
}

} // namespace

Canvas ContactThumbnail(const ImageRecord& r, const Canvas& picture, TextRenderer& text) {
    const int32_t pw = std::max(1, picture.Width()), ph = std::max(1, picture.Height());
    // Room for the picture is 194 by 130, and the cap at 1 keeps small ones at their own size. A
    // 388 by 100 picture gets k = 0.5 and is drawn 194 by 50.
    const float k =
        std::min({1.0f, static_cast<float>(kCellW - 6) / pw, static_cast<float>(kCellH - 20) / ph});
    // A checkerboard shows what is clear.
    Canvas t(kCellW, kCellH, Rgba(200, 200, 200));
    for (int32_t y = 0; y < kCellH - 14; y += 8)
        for (int32_t x = (y / 8) % 2 * 8; x < kCellW; x += 16)
            t.FillRect(x, y, x + 8, y + 8, Rgba(170, 170, 170));
    t.Draw(picture.Resized(std::max(1, static_cast<int32_t>(pw * k)),
                           std::max(1, static_cast<int32_t>(ph * k))),
           3, 3);
    t.FillRect(0, kCellH - 14, kCellW, kCellH, Rgba(40, 40, 40));
    text.Draw(t, Face::Sans, 10, 3, kCellH - 3, std::to_string(r.id) + " " + r.file,
              Rgba(255, 255, 255));
    return t;
}

void WriteContactSheets(const std::string& dir, const std::vector<int32_t>& ids,
                        const std::vector<Canvas>& cells) {
    std::vector<std::string> names;
    for (const Group& g : Groups())
        names.push_back(g.name);
    // GroupOf returns this name for unclaimed ids but the table lacks it; without this line those
    // pictures would land on no sheet.
    names.push_back("island");
    for (const std::string& name : names) {
        std::vector<const Canvas*> mine;
        // Cells pair with ids by index, so an unmatched tail is ignored, and a zero-width cell is
        // skipped without shifting the others.
        for (size_t i = 0; i < ids.size() && i < cells.size(); ++i)
            if (GroupOf(ids[i]) == name && cells[i].Width() > 0) mine.push_back(&cells[i]);
        if (mine.empty()) continue;
        // Rounds up, so 17 cells take (17 + 7) / 8 = 3 rows.
        const int32_t rows = static_cast<int32_t>((mine.size() + kColumns - 1) / kColumns);
        Canvas sheet(kColumns * kCellW, rows * kCellH, Rgba(60, 60, 60));
        for (size_t i = 0; i < mine.size(); ++i)
            sheet.Draw(*mine[i], static_cast<int32_t>(i % kColumns) * kCellW,
                       static_cast<int32_t>(i / kColumns) * kCellH);
        WritePng(dir + "/sheet_" + name + ".png", sheet, false);
    }
}

} // namespace datagen
