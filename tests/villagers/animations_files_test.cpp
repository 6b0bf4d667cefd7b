// anims.dat and animpts.dat: the generated files load, the defaults match them, damaged files
// are refused with a log line and leave the built-in animations, the editor's save writes
// what loads again, and the attach points scale and round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_image.h"
#include "engine/mwk_saved_file.h"
#include "ids/image_ids.h"
#include "support/load_cost.h"
#include "villagers/animations.h"
#include "villagers_test_support.h"

namespace {

using villagerstest::DataRoot;
using villagerstest::ReadBytes;
using villagerstest::WriteBytes;

class AnimationFilesTest : public villagerstest::VillagersTest {
protected:
    void SetUp() override {
        VillagersTest::SetUp();
        GetAnimationTable().InitBuiltinAnimations();
        anims_ = ReadBytes(DataRoot() + "/data-small/assets/anims.dat");
        points_ = ReadBytes(DataRoot() + "/data-small/assets/animpts.dat");
        ASSERT_EQ(anims_.size(), 8u + 24 * 236);
        ASSERT_EQ(points_.size(), static_cast<size_t>(kAttachPointsFileSize));
    }
    void TearDown() override {
        GetAnimationTable().InitBuiltinAnimations();
        VillagersTest::TearDown();
    }
    void WriteAsset(const char* name, const std::vector<uint8_t>& bytes) {
        WriteBytes(dir_ / (std::string("assets/") + name), bytes);
    }
    // The table's records as a fresh program holds them.
    static std::vector<uint8_t> BuiltinAnims() { return CAnimationTable().BuildAnimsFile(); }

    std::vector<uint8_t> anims_, points_; // the generated small data set's
};

TEST_F(AnimationFilesTest, TheGeneratedFilesLoadAsTheyAre) {
    config_.assetsFolder = DataRoot() + "/data-small/assets";
    LoadAnimations();
    EXPECT_TRUE(LogLinesAbout("anims.dat", "animpts.dat").empty());
    const CAnimationTable& table = GetAnimationTable();
    EXPECT_EQ(table.GetCount(), kBuiltinAnimationCount);
    EXPECT_EQ(table.FindAnimation("Pushups"), eAnimPushups);
    EXPECT_EQ(table.BuildAnimsFile(), anims_);
    EXPECT_EQ(table.BuildAttachPointsFile(), points_);
    // The built-in records are the ones the generator writes, float bits and all.
    EXPECT_EQ(BuiltinAnims(), anims_);
}

TEST_F(AnimationFilesTest, DefaultPointsAreMeasuredOnTheBodySheets) {
    // No files: the defaults, with the body heights of the generated sheets, are the points
    // the generator measured for its animpts.dat.
    config_.imagesFolder = DataRoot() + "/images";
    LoadAnimations();
    EXPECT_EQ(GetAnimationTable().BuildAttachPointsFile(), points_);
    mwkFrameStrip* sheet = nullptr;
    int32_t column = -1;
    const mwkPoint anchor =
        GetAnimationTable().GetBodyAnchorPoint(35, 0, 1, 4, 1.0f, &sheet, &column);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(anchor, mwkPoint(28, sheet->GetFrameHeight() - 10));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(GetAnimationTable().GetBodyAttachPoint(35, 0, 1, 4, 1.0f), mwkPoint(14, 30));
}

TEST_F(AnimationFilesTest, DamagedFilesAreRefusedWithALogLine) {
    auto put = [](std::vector<uint8_t> b, size_t at, int32_t v) {
        mwkPutI32(b.data() + at, v);
        return b;
    };
    auto record = [](int32_t index) { return 8u + static_cast<size_t>(index) * 236; };
    std::vector<uint8_t> tooMany(8 + 125 * 236, 0);
    mwkPutI32(tooMany.data(), 125 * 236);
    mwkPutI32(tooMany.data() + 4, 125);
    const std::vector<uint8_t> cut(anims_.begin(), anims_.begin() + 8 + 10 * 236);
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"anims.dat", tooMany, "anims.dat refused: 125 animations, the table holds 124"},
        {"anims.dat", put(put(anims_, 0, -236), 4, -1),
         "anims.dat refused: -1 animations, the table holds 124"},
        {"anims.dat", cut, "anims.dat refused: 24 animations promised, 2360 bytes of them there"},
        {"anims.dat", put(anims_, record(3) + 224, 0),
         "anims.dat refused: animation 3 has 0 frames"},
        {"anims.dat", put(anims_, record(7) + 224, 17),
         "anims.dat refused: animation 7 has 17 frames"},
        {"anims.dat", put(anims_, record(5) + 32 + 2 * 12, 50),
         "anims.dat refused: animation 5 frame 2 has body cell 50"},
        {"anims.dat", put(anims_, record(23) + 32 + 1 * 12, -3),
         "anims.dat refused: animation 23 frame 1 has body cell -3"},
        {"anims.dat", put(anims_, record(0) + 36 + 7 * 12, 11),
         "anims.dat refused: animation 0 frame 7 has head cell 11"},
        {"anims.dat", put(anims_, record(12) + 36, -4),
         "anims.dat refused: animation 12 frame 0 has head cell -4"},
        {"animpts.dat", put(points_, 0, 97801),
         "animpts.dat refused: a body table of 97801 bytes, at most 97800 fit"},
        {"animpts.dat", put(points_, 0, -4),
         "animpts.dat refused: a body table of -4 bytes, at most 97800 fit"},
    };
    // The frames past a record's count are not looked at.
    WriteAsset("anims.dat", put(anims_, record(7) + 32 + 3 * 12, 99));
    LoadAnimations();
    EXPECT_TRUE(LogLinesAbout("anims.dat", "animpts.dat").empty());

    for (const Case& c : cases) {
        std::filesystem::remove(dir_ / "assets/anims.dat");
        std::filesystem::remove(dir_ / "assets/animpts.dat");
        WriteAsset(c.file, c.bytes);
        GetAnimationTable().InitBuiltinAnimations();
        const size_t before = LogLinesAbout("anims.dat", "animpts.dat").size();
        LoadAnimations();
        const std::vector<std::string> lines = LogLinesAbout("anims.dat", "animpts.dat");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
                  std::vector<std::string>{c.logged});
        // The program runs on with the built-in animations and the default points.
        EXPECT_EQ(GetAnimationTable().BuildAnimsFile(), BuiltinAnims()) << c.logged;
        // No sheets in the test's images folder: h = 0, and -10 + 0.5 truncates to -9.
        EXPECT_EQ(GetAnimationTable().GetBodyAnchorPoint(3, 0, 0, 0, 1.0f), mwkPoint(28, -9))
            << c.logged;
    }
}

// Headers that claim a gigabyte, and files of a gigabyte: refused by what the table holds, or
// read no further than a table's bytes.
TEST_F(AnimationFilesTest, FilesClaimingAGigabyteCostNoMoreThanATable) {
    const int32_t huge = static_cast<int32_t>(testsupport::kHugeDeclaredBytes);
    std::vector<uint8_t> manyAnims(8), fullAnims(8), bigPoints(4);
    mwkPutI32(manyAnims.data(), huge);
    mwkPutI32(manyAnims.data() + 4, huge / 236);
    mwkPutI32(fullAnims.data(), 124 * 236);
    mwkPutI32(fullAnims.data() + 4, 124);
    mwkPutI32(bigPoints.data(), huge);
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        bool sparse; // made a gigabyte long after its bytes
        const char* logged;
    } cases[] = {
        {"anims.dat", manyAnims, false,
         "anims.dat refused: 4549753 animations, the table holds 124"},
        {"anims.dat", fullAnims, false,
         "anims.dat refused: 124 animations promised, 0 bytes of them there"},
        {"animpts.dat", bigPoints, false,
         "animpts.dat refused: a body table of 1073741824 bytes, at most 97800 fit"},
        {"anims.dat", anims_, true, nullptr},
        {"animpts.dat", points_, true, nullptr},
    };
    GetLog()->append = true; // each child's lines follow the last one's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged ? c.logged : c.file);
        std::filesystem::remove(dir_ / "assets/anims.dat");
        std::filesystem::remove(dir_ / "assets/animpts.dat");
        WriteAsset(c.file, c.bytes);
        if (c.sparse) {
            ASSERT_TRUE(testsupport::GrowSparse(dir_ / (std::string("assets/") + c.file)));
        }
        GetAnimationTable().InitBuiltinAnimations();
        const testsupport::LoadCost cost = testsupport::CostInChild([&] {
            const size_t before = LogLinesAbout("anims.dat", "animpts.dat").size();
            LoadAnimations();
            const std::vector<std::string> lines = LogLinesAbout("anims.dat", "animpts.dat");
            const std::vector<std::string> added(lines.begin() + static_cast<long>(before),
                                                 lines.end());
            const bool logged =
                c.logged ? added == std::vector<std::string>{c.logged} : added.empty();
            return logged && GetAnimationTable().BuildAnimsFile() == BuiltinAnims();
        });
        EXPECT_TRUE(testsupport::Cheap(cost, 1));
    }
}

TEST_F(AnimationFilesTest, FilesTheLoaderTakesAsTheyAre) {
    // A wrong byte count is not this table's file: left alone without a word.
    std::vector<uint8_t> anims = anims_;
    mwkPutI32(anims.data(), 24 * 236 - 1);
    WriteAsset("anims.dat", anims);
    // Table 1 loads; a size 2 other than 10736 leaves the heads' defaults.
    std::vector<uint8_t> points = points_;
    mwkPutI32(points.data() + 4 + 3 * 1956 + 4 + 248, 31);           // body 3, male, B of look 0
    mwkPutI32(points.data() + 4 + 97800, 10735);                     // size 2
    mwkPutI32(points.data() + 8 + 97800 + (11 + 2) * 488 + 248, 99); // head 2, female, B
    WriteAsset("animpts.dat", points);
    LoadAnimations();
    EXPECT_TRUE(LogLinesAbout("anims.dat", "animpts.dat").empty());
    const CAnimationTable& table = GetAnimationTable();
    EXPECT_EQ(table.BuildAnimsFile(), BuiltinAnims());
    EXPECT_EQ(table.GetBodyAnchorPoint(3, 0, 0, 0, 1.0f), mwkPoint(31, 62));
    EXPECT_EQ(table.GetBodyAnchorPoint(3, 0, 0, 1, 1.0f), mwkPoint(28, 62));
    EXPECT_EQ(table.GetHeadAttachPoint(2, 1, 0, 1.0f), mwkPoint(20, 27));

    // A 25th animation is taken, its name ended within its 32 bytes; the sheets and columns of
    // the first blocks always come from the cell table.
    anims = anims_;
    mwkPutI32(anims.data(), 25 * 236);
    mwkPutI32(anims.data() + 4, 25);
    std::vector<uint8_t> wave(236, 0);
    std::memset(wave.data(), 'W', 32); // no terminator
    mwkPutI32(wave.data() + 32, 41);
    mwkPutI32(wave.data() + 36, -3);
    mwkPutI32(wave.data() + 40, 1);
    mwkPutI32(wave.data() + 224, 1);
    mwkPutF32(wave.data() + 228, 0.5f);
    mwkPutI32(wave.data() + 232, eAnimLooped);
    anims.insert(anims.end(), wave.begin(), wave.end());
    WriteAsset("anims.dat", anims);
    points = points_;
    mwkPutI32(points.data() + 4 + 40 * 1956 + 4, eImage_Graves); // body 40, male: sheet
    mwkPutI32(points.data() + 4 + 40 * 1956 + 8, 5);             // and column
    WriteAsset("animpts.dat", points);
    LoadAnimations();
    EXPECT_TRUE(LogLinesAbout("anims.dat", "animpts.dat").empty());
    EXPECT_EQ(table.GetCount(), 25);
    EXPECT_EQ(std::string(table.GetRecord(24)->name), std::string(31, 'W'));
    EXPECT_EQ(table.FindAnimation(std::string(31, 'W').c_str()), 24);
    EXPECT_EQ(table.GetAnimationSpeed(24), 0.5f);
    int32_t column = -1;
    table.GetBodyAnchorPoint(40, 0, 0, 0, 1.0f, nullptr, &column);
    EXPECT_EQ(column, 8);
    EXPECT_EQ(table.GetBodyBlock(40, 0, 0)->sheet, eImage_MaleActions);
}

TEST_F(AnimationFilesTest, SaveWritesBothFilesThatLoadAgain) {
    config_.assetsFolder = DataRoot() + "/data-small/assets";
    LoadAnimations();
    CAnimationTable& table = GetAnimationTable();
    table.GetHeadBlock(9, 1)->b[17] = {-7, 123};
    table.GetHeadBlock(9, 1)->a[17] = {5, 6}; // carried, never drawn
    table.GetRecord(4)->speed = 0.3f;
    config_.assetsFolder = dir_ / "assets";
    ASSERT_TRUE(SaveAnimations());
    EXPECT_EQ(ReadBytes(dir_ / "assets/animpts.dat"), table.BuildAttachPointsFile());
    EXPECT_EQ(ReadBytes(dir_ / "assets/anims.dat"), table.BuildAnimsFile());

    table.InitBuiltinAnimations();
    LoadAnimations();
    EXPECT_EQ(table.GetHeadBlock(9, 1)->b[17], mwkPoint(-7, 123));
    EXPECT_EQ(table.GetHeadBlock(9, 1)->a[17], mwkPoint(5, 6));
    EXPECT_EQ(table.GetAnimationSpeed(4), 0.3f);

    // A folder that cannot be written is skipped.
    config_.assetsFolder = dir_ / "no/such/folder";
    EXPECT_FALSE(SaveAnimations());
}

TEST_F(AnimationFilesTest, AttachPointsScaleAndRound) {
    CAnimationTable& table = GetAnimationTable();
    table.SetDefaultAttachPoints();
    table.GetBodyBlock(12, 0, 1)->b[6] = {28, 63};
    table.GetBodyBlock(12, 0, 1)->a[6] = {-3, -1};
    table.GetHeadBlock(4, 0)->b[29] = {21, 27};
    struct Case {
        float scale;
        mwkPoint anchor, neck, head;
    } cases[] = {
        {1.0f, {28, 63}, {-2, 0}, {21, 27}},
        {0.5f, {14, 32}, {-1, 0}, {11, 14}},   // 14.5, 32.0; -1.0, 0.0; 11.0, 14.0
        {0.75f, {21, 47}, {-1, 0}, {16, 20}},  // 21.5, 47.75; -1.75, -0.25; 16.25, 20.75
        {0.8f, {22, 50}, {-1, 0}, {17, 22}},   // a child's head scale
        {2.0f, {56, 126}, {-5, -1}, {42, 54}}, // the editor's boxes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetBodyAnchorPoint(12, 0, 1, 6, c.scale), c.anchor) << c.scale;
        EXPECT_EQ(table.GetBodyAttachPoint(12, 0, 1, 6, c.scale), c.neck) << c.scale;
        EXPECT_EQ(table.GetHeadAttachPoint(4, 0, 29, c.scale), c.head) << c.scale;
    }
    // Outside the tables: no point and no picture; a look past the rows is the nearest row.
    mwkFrameStrip* sheet = reinterpret_cast<mwkFrameStrip*>(1);
    EXPECT_EQ(table.GetBodyAnchorPoint(50, 0, 0, 0, 1.0f, &sheet), mwkPoint());
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(table.GetBodyAnchorPoint(3, 2, 0, 0, 1.0f), mwkPoint());
    EXPECT_EQ(table.GetBodyAttachPoint(3, 0, -1, 0, 1.0f), mwkPoint());
    EXPECT_EQ(table.GetHeadAttachPoint(11, 0, 0, 1.0f), mwkPoint());
    EXPECT_EQ(table.GetHeadAttachPoint(4, 0, 75, 1.0f), mwkPoint(21, 27));
    // Points from a file may be anything; scaled they stay within reach of each other.
    table.GetBodyBlock(0, 0, 0)->b[0] = {INT32_MAX, INT32_MIN};
    EXPECT_EQ(table.GetBodyAnchorPoint(0, 0, 0, 0, 1.0f), mwkPoint(16777216, -16777216));
    EXPECT_EQ(table.GetBodyAnchorPoint(0, 0, 0, 0, std::nanf("")), mwkPoint());
}

} // namespace
