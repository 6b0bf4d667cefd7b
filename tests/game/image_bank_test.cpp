// The image bank's table, its lazy loading and use counts, its draws, and the HUD drawers.
#include "game/image_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/display_test_support.h"
#include "engine/image_test_files.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/hud_drawers.h"

using namespace testimg;
using testpix::Drawn;
using testpix::Get;
using testpix::Kit;

namespace {

// Fills a whole plain surface at once (the per-pixel helpers lock for every pixel).
void Clear(mwkKitSurface& s, uint16_t v) {
    // Does nothing when the lock fails, so the surface keeps its old pixels. The pitch is in bytes
    // and the pixels are 16 bits wide, hence the division by 2. Each row starts from the pitch and
    // not from the width, because a row may be followed by padding.
    mwkSurfaceLock lock;
    if (!s.Lock(&lock)) return;
    for (int y = 0; y < lock.height; ++y)
        std::fill_n(lock.pixels + y * (lock.pitchBytes / 2), lock.width, v);
    s.Unlock();
}

TEST(ImageTable, RecordsByIdWithTheirKinds) {
    // Indexed by kind, so the values of eImagePlain, eImageStrip and eImageSheet must lie within 0
    // to 2.
    int kinds[3] = {};
    for (ImageId id = 0; id < kImageCount; ++id) {
        const ImageRecord* r = FindImageRecord(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->id, id);
        ASSERT_NE(r->file, nullptr);
        EXPECT_EQ(r->flags, 0u) << id;
        // The piece suffix and the piece count go together: a record has both or neither.
        EXPECT_EQ(r->pieceSuffix != nullptr, r->piecesAcross != 0) << id;
        ++kinds[GetImageKind(id)];
    }
    // 79 + 37 + 190 = 306, so the ids run from 0 to 305 and 306 is the first unknown one. Adding a
    // record means changing one of these counts and the 306 used as an unknown id in several
    // tests.
    EXPECT_EQ(kinds[eImagePlain], 79);
    EXPECT_EQ(kinds[eImageStrip], 37);
    EXPECT_EQ(kinds[eImageSheet], 190);
    struct Kind {
        ImageId id;
        int32_t kind;
    };
    for (const Kind& k : {Kind{306, eImageUnknown}, Kind{-1, eImageUnknown}, Kind{1, eImagePlain},
                          Kind{48, eImageStrip}, Kind{3, eImageSheet}, Kind{0, eImagePlain}})
        EXPECT_EQ(GetImageKind(k.id), k.kind) << k.id;
    EXPECT_EQ(FindImageRecord(306), nullptr);
}

TEST(ImageTable, FileNamesAndLayoutsAsWritten) {
    struct Row {
        ImageId id;
        const char* file;
        int32_t across, rows, piecesAcross, piecesDown;
    };
    // The names are compared as written, odd spellings included. Records 277, 278, 279 and 283
    // have no extension because their files are pieces: "female_heads" becomes
    // "female_heads00.png" once the piece's place and the suffix are added.
    const Row rows[] = {
        {0, "No Graphic", 0, 0, 0, 0},
        {3, "leaf_grid.png", 1, 2, 0, 0},
        {13, "collectables_small_decal.png", 12, 2, 0, 0},
        {57, "stream_section-4.-stagnant.png", 1, 1, 0, 0},
        {97, "waterfall1Strip.png", 6, 5, 0, 0},
        {131, "main_wide_button2.png", 3, 0, 0, 0},
        {153, "OrangeDlgTileGrid.png", 9, 1, 0, 0},
        {157, "radiobuttonstrip.png", 2, 0, 0, 0},
        {176, "cloud variations1.png", 0, 0, 0, 0},
        {189, "image1_page5mask.jpg", 1, 1, 0, 0},
        {257, "carrying.png", 13, 6, 0, 0},
        {277, "female_heads", 16, 30, 2, 1},
        {278, "female_bodies", 32, 30, 2, 3},
        {279, "female_actions", 17, 30, 1, 3},
        {283, "bigheads", 12, 30, 2, 1},
        {284, "bigbodies.png", 2, 30, 0, 0},
        {305, "rosterbush.png", 4, 2, 0, 0},
    };
    for (const Row& r : rows) {
        const ImageRecord* rec = FindImageRecord(r.id);
        ASSERT_NE(rec, nullptr);
        EXPECT_STREQ(rec->file, r.file) << r.id;
        EXPECT_EQ(rec->framesAcross, r.across) << r.id;
        EXPECT_EQ(rec->rows, r.rows) << r.id;
        EXPECT_EQ(rec->piecesAcross, r.piecesAcross) << r.id;
        EXPECT_EQ(rec->piecesDown, r.piecesDown) << r.id;
        if (r.piecesAcross) {
            EXPECT_STREQ(rec->pieceSuffix, ".png");
        }
    }
    // Exactly three files serve two records each.
    std::multiset<std::string> files;
    for (ImageId id = 0; id < kImageCount; ++id)
        files.insert(FindImageRecord(id)->file);
    // The loop meets a shared name once for each record that uses it; the set keeps it once, so it
    // can be compared with a plain list of names.
    std::set<std::string> twice;
    for (const std::string& f : files)
        if (files.count(f) > 1) twice.insert(f);
    EXPECT_EQ(twice, (std::set<std::string>{"AlchemyLab1.png", "graves.png", "firestrip.png"}));
}

// A scratch images folder with a few of the bank's pictures, a screen and a fresh bank.
class ImageBank : public ImagesFolder {
protected:
    // As a member it is constructed before SetUp and destroyed after TearDown, so it is in place
    // for as long as the screen exists.
    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
    // Not owned by the fixture. FreeImageBank leaves this pointer stale, so a test that goes on
    // using the bank must fetch it again with GetImageBank.
    CImageBank* bank_ = nullptr;
    void SetUp() override {
        ImagesFolder::SetUp();
        ASSERT_TRUE(WriteSolidPng(Path("hand_open.png"), 2, 2, {255, 0, 0, 255}));
        // Three frames of 2 x 2 across: red, green, blue.
        std::vector<Rgba> strip;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x)
                strip.push_back(x < 2   ? Rgba{255, 0, 0, 255}
                                : x < 4 ? Rgba{0, 255, 0, 255}
                                        : Rgba{0, 0, 255, 255});
        ASSERT_TRUE(WritePng(Path("btn_done.png"), 6, 2, strip));
        // A sheet of 1 x 2 frames of 2 x 2: white over blue.
        std::vector<Rgba> sheet(8, Rgba{255, 255, 255, 255});
        // The pixels go row by row, two to a row, so indices 4 to 7 are the lower two rows, which
        // make up frame 1.
        for (int i = 4; i < 8; ++i)
            sheet[static_cast<size_t>(i)] = Rgba{0, 0, 255, 255};
        ASSERT_TRUE(WritePng(Path("leaf_grid.png"), 2, 4, sheet));
        // The records outlive both bank and test, so the ids fetched by the tests start here with
        // no picture and a count of 0. A test that fetches another id must reset it itself, as the
        // button test does for 235 and 44.
        for (ImageId id : {0, 1, 3, 48, 168, 169, 170, 171, 172, 277})
            Reset(id);
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "bank", true, 16);
        ASSERT_NE(screen_, nullptr);
        bank_ = GetImageBank();
        ASSERT_NE(bank_, nullptr);
    }
    void TearDown() override {
        // The drawers took their pictures through the bank, so they go before it; the screen goes
        // after the bank, and the base class comes last, the reverse of SetUp.
        FreeMeterDrawer();
        FreeProgressBarDrawer();
        FreeImageBank();
        DestroyScreen();
        ImagesFolder::TearDown();
    }
    // Frees a record's pictures and clears its count, whatever earlier tests did to it.
    static void Reset(ImageId id) {
        // Works for known ids only, as the record is used without a null check. Deleting a null
        // picture does nothing. The flags are left as they are, so a test that sets them has to
        // put them back.
        ImageRecord* r = FindImageRecord(id);
        delete r->image;
        delete r->strip;
        delete r->sheet;
        r->image = nullptr;
        r->strip = r->sheet = nullptr;
        r->useCount = 0;
    }
    static int32_t Uses(ImageId id) { return FindImageRecord(id)->useCount; }
    mwkKitSurface& bb() { return screen_->GetDisplay()->GetBackBuffer(); }
};

TEST_F(ImageBank, PicturesLoadOnFirstFetchAndEveryFetchCounts) {
    ImageRecord* hand = FindImageRecord(1);
    EXPECT_EQ(hand->image, nullptr) << "nothing loads before it is fetched";
    mwkImage* first = bank_->GetImage(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 2);
    EXPECT_EQ(bank_->GetImage(1), first);
    EXPECT_EQ(Uses(1), 2);
    // The whole log is compared, so a second load, or any other line written since the start,
    // would fail here.
    EXPECT_EQ(Log(), " Loading Graphic -> hand_open.png\n - Success!\n\n") << "loaded once";

    // A strip: GetImage and GetImageStrip count, GetImageSheet hands it out without counting.
    mwkImage* strip = bank_->GetImage(48);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Uses(48), 1);
    EXPECT_EQ(bank_->GetImageSheet(48), strip);
    EXPECT_EQ(Uses(48), 1);
    mwkFrameStrip* asStrip = bank_->GetImageStrip(48);
    EXPECT_EQ(asStrip, strip);
    EXPECT_EQ(Uses(48), 2);
    EXPECT_EQ(asStrip->GetColumns(), 3);
    EXPECT_EQ(asStrip->GetRows(), 1);

    // A sheet of one file.
    mwkFrameStrip* sheet = bank_->GetImageSheet(3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetColumns(), 1);
    EXPECT_EQ(sheet->GetRows(), 2);
    EXPECT_EQ(bank_->GetImage(3), sheet);
    // Both fetches counted. GetImageSheet thus counts a use for a real sheet, though it counted
    // none for the strip above.
    EXPECT_EQ(Uses(3), 2);

    // Fetches of the wrong kind or of unknown ids give nothing and count nothing.
    EXPECT_EQ(bank_->GetImageStrip(3), nullptr);
    EXPECT_EQ(bank_->GetImageStrip(1), nullptr);
    EXPECT_EQ(bank_->GetImageSheet(1), nullptr);
    EXPECT_EQ(Uses(3), 2);
    EXPECT_EQ(Uses(1), 2);
    // 306 is just past the last id and -1 just before the first. The forced release has no result
    // to check; it only has to return.
    for (ImageId id : {306, -1, 100000}) {
        EXPECT_EQ(bank_->GetImage(id), nullptr);
        EXPECT_EQ(bank_->GetImageStrip(id), nullptr);
        EXPECT_EQ(bank_->GetImageSheet(id), nullptr);
        bank_->ReleaseImage(id, true);
    }
}

// A button takes a strip or a one-row sheet; a record with no frames in one row, or whose
// picture is missing, is said in the log once.
TEST_F(ImageBank, ButtonsTakeStripsAndOneRowSheetsAndSayOnceWhenThereAreNone) {
    constexpr ImageId kBuy = 235, kArrow = 44; // sheet 3 x 1; strip of 3 whose file is missing
    // A picture of 6 x 2 cut into 3 frames across and 1 row gives the frames of 2 x 2 expected
    // below.
    ASSERT_TRUE(WritePng(Path("tech_buy_btn.png"), 6, 2, std::vector<Rgba>(12, {0, 0, 0, 255})));
    for (ImageId id : {kBuy, kArrow})
        Reset(id);
    ClearLog();
    mwkFrameStrip* buy = bank_->GetButtonImage(kBuy);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy, bank_->GetImageSheet(kBuy)) << "the sheet itself, loaded once";
    EXPECT_EQ(buy->GetFrameWidth(), 2);
    EXPECT_EQ(buy->GetFrameHeight(), 2);
    // One use from GetButtonImage and one from the GetImageSheet call in the comparison.
    EXPECT_EQ(Uses(kBuy), 2);
    EXPECT_EQ(bank_->GetButtonImage(48), bank_->GetImageStrip(48));
    ClearLog();

    // The second pass asks for the same ids again, and the arrow is asked for twice in each pass,
    // so its four requests must still leave a single line.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(bank_->GetButtonImage(1), nullptr) << "plain";
        EXPECT_EQ(bank_->GetButtonImage(3), nullptr) << "two rows";
        // A strip whose file is missing still comes back as an object, with frames 0 wide. Callers
        // can't tell a missing picture by a null pointer alone.
        ASSERT_NE(bank_->GetButtonImage(kArrow), nullptr);
        EXPECT_EQ(bank_->GetButtonImage(kArrow)->GetFrameWidth(), 0);
        EXPECT_EQ(bank_->GetButtonImage(306), nullptr);
    }
    const std::string log = Log();
    for (const char* line :
         {"Button picture missing -> 1 hand_open.png", "Button picture missing -> 3 leaf_grid.png",
          "Button picture missing -> 44 btn_arrow_lt.png"}) {
        const size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        // If the line was not found at all, at is npos and at + 1 wraps to 0; the repeated search
        // then finds nothing either, and just the first check fails.
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << line << " said again";
    }
    FreeImageBank();
    bank_ = GetImageBank();
    ClearLog();
    bank_->GetButtonImage(3);
    EXPECT_NE(Log().find("-> 3 leaf_grid.png"), std::string::npos) << "a new bank says it again";
}

TEST_F(ImageBank, ReleasingLowersTheCountAndForcingFrees) {
    for (int i = 0; i < 3; ++i)
        bank_->GetImage(1);
    bank_->ReleaseImage(1, false);
    EXPECT_EQ(Uses(1), 2);
    EXPECT_NE(FindImageRecord(1)->image, nullptr) << "an unforced release never frees";
    // Two uses are left at this point. Forcing drops both at once and frees the picture, whoever
    // still counts on it.
    bank_->ReleaseImage(1, true);
    EXPECT_EQ(Uses(1), 0);
    EXPECT_EQ(FindImageRecord(1)->image, nullptr);
    bank_->ReleaseImage(1, true); // a count of 0: nothing to release
    EXPECT_EQ(Uses(1), 0);
    ClearLog();
    EXPECT_NE(bank_->GetImage(1), nullptr);
    EXPECT_EQ(Log(), " Loading Graphic -> hand_open.png\n - Success!\n\n") << "loaded again";

    // With the free flag the last unforced release frees.
    ImageRecord* r = FindImageRecord(48);
    // SetUp left the count at 0, so the two fetches make it 2. The first release takes it to 1 and
    // keeps the strip, the second takes it to 0 and frees it.
    r->flags = kImageFreeOnLastRelease;
    bank_->GetImageStrip(48);
    bank_->GetImageStrip(48);
    bank_->ReleaseImage(48, false);
    EXPECT_NE(r->strip, nullptr);
    bank_->ReleaseImage(48, false);
    EXPECT_EQ(r->strip, nullptr);
    // Reset does not touch the flags and the records are shared by the whole process, so leaving
    // the flag set would change later tests.
    r->flags = 0;
}

TEST_F(ImageBank, FreeingTheBankKeepsThePlaceholderAndTheCounts) {
    bank_->GetImage(0); // "No Graphic": no such file, an empty picture
    bank_->GetImage(1);
    bank_->GetImage(3);
    mwkImage* placeholder = FindImageRecord(0)->image;
    // A missing file still gives a picture object, of width 0. This one belongs to id 0 and
    // survives the freeing of the bank below.
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetWidth(), 0);
    FreeImageBank();
    EXPECT_EQ(FindImageRecord(0)->image, placeholder);
    EXPECT_EQ(FindImageRecord(1)->image, nullptr);
    EXPECT_EQ(FindImageRecord(3)->sheet, nullptr);
    // The counts tell how often a picture was fetched, not whether it is in memory: both are still
    // 1 although the pictures are gone.
    EXPECT_EQ(Uses(1), 1);
    EXPECT_EQ(Uses(3), 1);
    bank_ = GetImageBank();
    // The count is still 1 here, so it is the missing picture, not a count of 0, that must make
    // the fetch load.
    EXPECT_NE(bank_->GetImage(1), nullptr);
}

TEST_F(ImageBank, AHeldPictureIsAskedForByIdAndTheProcessResetClearsEveryRecord) {
    CHeldSheet sheet;
    CHeldImage image;
    EXPECT_EQ(sheet.Get(), nullptr) << "nothing taken, nothing drawn";
    sheet.Take(3);
    image.Take(1);
    EXPECT_EQ(Uses(3), 1);
    EXPECT_EQ(sheet.Get(), FindImageRecord(3)->sheet);
    EXPECT_EQ(Uses(3), 1) << "a draw of a held picture counts no use";
    FreeImageBank();
    // No GetImageBank call comes in between, so Get has to bring the picture back by itself. A
    // holder that kept the pointer would now point at a deleted sheet.
    ASSERT_NE(sheet.Get(), nullptr) << "loaded again after the bank freed it";
    EXPECT_EQ(sheet.Get(), FindImageRecord(3)->sheet);
    EXPECT_EQ(image.Get(), FindImageRecord(1)->image);
    EXPECT_EQ(image.Get()->GetWidth(), 2);

    bank_ = GetImageBank();
    // Gives the reset something to clear that freeing the bank would leave or that a fetch alone
    // would not set: the placeholder of id 0 and the logged mark of id 1.
    bank_->GetImage(0);
    bank_->GetButtonImage(1); // a plain picture gives a button nothing: said once
    ASSERT_NE(FindImageRecord(0)->image, nullptr);
    ASSERT_EQ(FindImageRecord(1)->buttonMissingLogged, 1);
    ResetImageRecords();
    for (ImageId id : {0, 1, 3}) {
        const ImageRecord* r = FindImageRecord(id);
        EXPECT_EQ(r->useCount, 0) << id;
        EXPECT_EQ(r->buttonMissingLogged, 0) << id;
        EXPECT_TRUE(!r->image && !r->strip && !r->sheet) << id << ": the placeholder too";
    }
    // The reset has already brought the count of id 3 to 0, so letting go must cope with that.
    // Afterwards the holder answers null, as it did before Take.
    sheet.LetGo();
    EXPECT_EQ(sheet.Get(), nullptr);
    bank_ = GetImageBank();
}

TEST_F(ImageBank, TiledSheetsAreAssembledFromTheirPieces) {
    // "female_heads": 2 x 1 pieces, 16 frames across and 30 rows; pieces of 32 x 30 make
    // frames of 4 x 1, eight to a piece across.
    ASSERT_TRUE(WriteSolidPng(Path("female_heads00.png"), 32, 30, {255, 0, 0, 255}));
    ASSERT_TRUE(WriteSolidPng(Path("female_heads10.png"), 32, 30, {0, 255, 0, 255}));
    mwkFrameStrip* heads = bank_->GetImageSheet(277);
    ASSERT_NE(heads, nullptr);
    EXPECT_EQ(heads->GetColumns(), 16);
    EXPECT_EQ(heads->GetRows(), 30);
    EXPECT_EQ(heads->GetFrameWidth(), 4);
    mwkRect r;
    // The cell is given within its own piece. Column 9 is past the first piece's eight frames, so
    // it is column 9 - 8 = 1 of the second: left 1 * 4 = 4, top 3 * 1 = 3.
    EXPECT_EQ(*heads->GetCellRect(9, 3, &r), mwkRect(4, 3, 8, 4));
    EXPECT_EQ(Kit(*heads).Pixels()[1], 0x07E0) << "the second piece";
    EXPECT_EQ(Uses(277), 1);
}

TEST_F(ImageBank, DrawsPickTheKindsOperation) {
    const uint16_t kBg = 0x0841;
    struct Case {
        const char* what;
        ImageId id;
        int32_t frame;
        float alpha;
        int32_t percent;
        mwkRect drawn;
        uint16_t topLeft;
    };
    // Half opacity is 128 of 255 over an opaque red pixel. The expected colour comes from the
    // engine's own blend, so rounding to 16 bits matches.
    const uint16_t halfRed = mwkKitBlend(kBg, 0xF800, mwkKitWeight(255, 128));
    // Scaling keeps the centre: 2 x 2 at (10, 10) has its centre at (11, 11), and at 200 percent
    // it becomes 4 x 4, from 9 to 13. The strip case passes an opacity of 0.5 and 300 percent and
    // expects both to be ignored.
    const Case cases[] = {
        {"plain", 1, 0, 1.0f, 100, {10, 10, 12, 12}, 0xF800},
        {"plain at half", 1, 0, 0.5f, 100, {10, 10, 12, 12}, halfRed},
        {"plain ignores the frame", 1, 2, 1.0f, 100, {10, 10, 12, 12}, 0xF800},
        {"plain scaled about its centre", 1, 0, 1.0f, 200, {9, 9, 13, 13}, 0xF800},
        {"strip frame 0", 48, 0, 1.0f, 100, {10, 10, 12, 12}, 0xF800},
        {"strip frame 2, opaque and unscaled", 48, 2, 0.5f, 300, {10, 10, 12, 12}, 0x001F},
        {"sheet frame 1", 3, 1, 1.0f, 100, {10, 10, 12, 12}, 0x001F},
        {"sheet at half",
         3,
         0,
         0.5f,
         100,
         {10, 10, 12, 12},
         mwkKitBlend(kBg, 0xFFFF, mwkKitWeight(255, 128))},
        {"sheet scaled about its centre", 3, 1, 1.0f, 200, {9, 9, 13, 13}, 0x001F},
        {"unknown", 999, 0, 1.0f, 100, {}, kBg},
    };
    for (const Case& c : cases) {
        Clear(bb(), kBg);
        // Id 999 has no record, so Uses would read through a null pointer.
        const int32_t before = c.id < kImageCount ? Uses(c.id) : 0;
        bank_->DrawImageFrame(c.id, c.frame, 10, 10, c.alpha, c.percent);
        EXPECT_EQ(Drawn(bb(), kBg), c.drawn) << c.what;
        // For the unknown id the expected box is empty, so this looks at pixel (0, 0), which must
        // still be background.
        EXPECT_EQ(Get(bb(), c.drawn.left, c.drawn.top), c.topLeft) << c.what;
        if (c.id < kImageCount) {
            EXPECT_EQ(Uses(c.id), before + 1) << c.what << ": one use a draw";
        }
    }
    Clear(bb(), kBg);
    bank_->DrawImage(48, 0, 0, 1.0f, 100);
    EXPECT_EQ(Get(bb(), 1, 1), 0xF800) << "DrawImage draws frame 0";
}

TEST_F(ImageBank, MeterSlicesGrowWithTheValue) {
    // The slices have to be on disk before GetInstance, which fetches them while making the
    // drawer.
    ASSERT_TRUE(WriteSolidPng(Path("StatusBarSliceB.png"), 4, 2, {0, 0, 255, 255}));
    ASSERT_TRUE(WriteSolidPng(Path("StatusBarSliceR.png"), 4, 2, {255, 0, 0, 255}));
    CMeterDrawer* meter = CMeterDrawer::GetInstance();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(CMeterDrawer::GetInstance(), meter);
    for (ImageId id : {168, 169, 170, 171})
        EXPECT_EQ(Uses(id), 1) << id << " fetched when the drawer is made";
    struct Case {
        int32_t type, value;
        mwkRect drawn;
        uint16_t colour;
    };
    // The full bar is 256 pixels, or 64 slices of 4, and a value is rounded down to whole slices.
    // 99 gives 63.36, so 63 slices end at 468 + 252 = 720; 3 gives one slice and 1 gives none. 250
    // draws as 100 and -5 draws nothing. Types 3 to 8 each have their own row; 2 and 9 draw
    // nothing.
    for (const Case& c :
         {Case{5, 100, {468, 308, 724, 310}, 0x001F}, Case{5, 1, {}, 0}, Case{2, 50, {}, 0},
          Case{9, 50, {}, 0}, Case{3, 250, {468, 224, 724, 226}, 0x001F}, Case{3, -5, {}, 0},
          Case{4, 3, {468, 266, 472, 268}, 0x001F}, Case{6, 50, {468, 352, 596, 354}, 0x001F},
          Case{7, 99, {468, 393, 720, 395}, 0x001F}, Case{8, 50, {468, 95, 596, 97}, 0xF800}}) {
        Clear(bb(), 0);
        meter->DrawMeter(c.type, c.value);
        EXPECT_EQ(Drawn(bb()), c.drawn) << c.type << ", " << c.value;
        if (c.colour) {
            EXPECT_EQ(Get(bb(), c.drawn.right - 1, c.drawn.top), c.colour);
        }
    }
    EXPECT_EQ(Uses(169), 1) << "the drawer draws what it took";
}

TEST_F(ImageBank, ProgressBarFillsOrTiles) {
    ASSERT_TRUE(WriteSolidPng(Path("BambooMeterFrame1.png"), 1, 1, {255, 0, 255, 255}));
    ASSERT_TRUE(WriteSolidPng(Path("LoadColor.png"), 8, 4, {0, 255, 0, 255}));
    CProgressBarDrawer* bar = CProgressBarDrawer::GetInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Uses(168), 1);
    EXPECT_EQ(Uses(172), 1);
    const uint16_t kMagenta = 0xF81F;
    struct Case {
        int32_t colour, percent;
        mwkRect drawn;
    };
    // Colour 3 tiles 8-pixel pictures over 320 pixels: 3 percent is 9.6, so one tile fits, while 2
    // percent is 6.4 and nothing is drawn, not even the frame. Colours 0 to 2 fill a bar 28 high:
    // 250 stops at a width of 158 and -3 still leaves 8. Colours 4 and -1 draw nothing.
    for (const Case& c :
         {Case{3, 0, {}}, Case{3, 100, {240, 500, 560, 504}}, Case{3, 50, {240, 500, 400, 504}},
          Case{3, 2, {}}, Case{3, 3, {240, 500, 248, 504}}, Case{0, 50, {240, 500, 322, 528}},
          Case{1, 250, {240, 500, 398, 528}}, Case{2, -3, {240, 500, 248, 528}}, Case{4, 50, {}},
          Case{-1, 50, {}}}) {
        Clear(bb(), 0);
        bar->Draw(c.colour, 240, 500, c.percent);
        EXPECT_EQ(Drawn(bb()), c.drawn) << c.colour << ", " << c.percent;
        if (c.drawn.right) {
            EXPECT_EQ(Get(bb(), 240, 500), kMagenta) << "the frame on top";
        }
    }
    // The fill's colour at 0.9 opacity, the same as filling the bar directly.
    Clear(bb(), 0);
    bar->Draw(1, 240, 500, 50);
    // (250, 510) lies inside the half-full bar, which spans 240 to 322 and 500 to 528, and clear
    // of the one-pixel frame at its corner.
    const uint16_t inBar = Get(bb(), 250, 510);
    Clear(bb(), 0);
    const mwkRect probe(0, 0, 1, 1);
    // Drawn over the same black as the bar was, since the fill is blended and another background
    // would give another colour.
    screen_->FillRectFloat(&probe, 0.5f, 0.9f, 0.5f, 0.9f);
    EXPECT_EQ(inBar, Get(bb(), 0, 0));
    // Without this the comparison would also pass if neither call had drawn anything.
    EXPECT_NE(inBar, 0);

    // The bank freed and the frame's file changed: the bar draws the picture loaded anew.
    FreeImageBank();
    // The new colour tells a reloaded picture from a stale one: blue can only come from reading
    // the file again.
    ASSERT_TRUE(WriteSolidPng(Path("BambooMeterFrame1.png"), 1, 1, {0, 0, 255, 255}));
    Clear(bb(), 0);
    bar->Draw(3, 240, 500, 100);
    EXPECT_EQ(Get(bb(), 240, 500), 0x001F);
    EXPECT_EQ(Get(bb(), 241, 500), 0x07E0) << "the tiles again";
}

} // namespace
