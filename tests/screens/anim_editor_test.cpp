// The animation editor on a scratch copy of the generated assets folder: an unchanged save
// writes the same bytes, drops, frame deletes, drags and nudges change exactly their fields in
// the written files, a failed save leaves both files whole, and a damaged table in memory is
// shown and edited without harm. Pictures of both modes go to the shots folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_image.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_text_field.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "platform/files.h"
#include "platform/window_system.h"
#include "screens/anim_editor_scene.h"
#include "screens_fixture.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"

namespace {

using Editor = CAnimationEditorScene;

std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// One record of anims.dat as written.
struct FileRecord {
    std::string name;
    AnimationFrame frames[kMaxAnimationFrames];
    int32_t frameCount = 0;
    float speed = 0.0f;
    int32_t mode = 0;
};

class AnimEditorTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // A folder of our own: Save writes here, never into the build's data.
        assets_ = dir_ + "/assets";
        std::filesystem::remove(assets_);
        std::filesystem::copy(std::string(QUILLORY_DATA_DIR) + "/assets", assets_);
        animsBefore_ = Bytes(assets_ + "/anims.dat");
        pointsBefore_ = Bytes(assets_ + "/animpts.dat");
        ASSERT_FALSE(animsBefore_.empty());
        ASSERT_FALSE(pointsBefore_.empty());
        GetAnimationTable().InitBuiltinAnimations();
        LoadAnimations();
        editor_ = std::make_unique<Editor>();
        SetSceneActive(editor_.get(), true);
    }
    void TearDown() override {
        if (editor_->IsActive()) SetSceneActive(editor_.get(), false);
        editor_.reset();
        GetAnimationTable().InitBuiltinAnimations();
        ScreensTest::TearDown();
    }

    Editor& E() { return *editor_; }
    CAnimationTable& T() { return GetAnimationTable(); }
    void Press(mwkPoint p) { E().OnMouse(eMouseDown, p.x, p.y); }
    void MoveTo(mwkPoint p) { E().OnMouse(eMouseMove, p.x, p.y); }
    void Release(mwkPoint p) { E().OnMouse(eMouseUp, p.x, p.y); }
    void Drag(mwkPoint from, mwkPoint to) {
        Press(from);
        MoveTo(to);
        Release(to);
    }
    void Control(int32_t id) { E().OnSystem(eControlClicked, id); }
    void Char(char c) { E().OnKey(eKeyChar, 0, c); }
    void KeyDown(int32_t code) { E().OnKey(eKeyDown, code, 0); }
    // The message box the next step opens is answered with this key.
    void AnswerNextBox(int virtualKey) { Key(At(2), virtualKey); }
    void ToMode(int32_t mode) {
        const mwkRect tab = E().GetTabRect(mode);
        Press({tab.left + 10, tab.top + 10});
        Release({tab.left + 10, tab.top + 10});
        ASSERT_EQ(E().GetMode(), mode);
    }
    // Edit mode, so that opening on a selected villager has to change it.
    void ToModeWhileClosed() {
        SetSceneActive(editor_.get(), true);
        ToMode(Editor::eModeEdit);
        SetSceneActive(editor_.get(), false);
    }
    void GoTo(int32_t index) {
        for (int guard = 0; E().GetCurrentAnimation() != index && guard < 200; ++guard)
            Control(Editor::eIdNextAnimation);
        ASSERT_EQ(E().GetCurrentAnimation(), index);
    }
    void Save() {
        Control(Editor::eIdSave);
        ASSERT_EQ(E().GetLastSaveError(), "");
    }
    FileRecord WrittenRecord(int32_t index) {
        const std::vector<uint8_t> b = Bytes(assets_ + "/anims.dat");
        FileRecord r;
        const size_t at = 8 + static_cast<size_t>(index) * kAnimationRecordSize;
        EXPECT_GE(b.size(), at + kAnimationRecordSize);
        if (b.size() < at + kAnimationRecordSize) return r;
        const uint8_t* p = b.data() + at;
        r.name.assign(reinterpret_cast<const char*>(p),
                      strnlen(reinterpret_cast<const char*>(p), 32));
        for (int i = 0; i < kMaxAnimationFrames; ++i)
            r.frames[i] = {mwkGetI32(p + 32 + 12 * i), mwkGetI32(p + 36 + 12 * i),
                           mwkGetI32(p + 40 + 12 * i)};
        r.frameCount = mwkGetI32(p + 224);
        r.speed = mwkGetF32(p + 228);
        r.mode = mwkGetI32(p + 232);
        return r;
    }
    int32_t WrittenCount() { return mwkGetI32(Bytes(assets_ + "/anims.dat").data() + 4); }
    // A point of the written animpts.dat: body cell block 0, or a head cell.
    mwkPoint WrittenBodyPoint(int32_t cell, int32_t variant, int32_t set, bool pointB) {
        const std::vector<uint8_t> b = Bytes(assets_ + "/animpts.dat");
        const size_t at =
            4 + cell * 1956 + 4 + variant * 2 * kAttachBlockSize + 8 + (pointB ? 240 : 0) + set * 8;
        return {mwkGetI32(b.data() + at), mwkGetI32(b.data() + at + 4)};
    }
    mwkPoint WrittenHeadB(int32_t head, int32_t variant, int32_t set) {
        const std::vector<uint8_t> b = Bytes(assets_ + "/animpts.dat");
        const size_t at = 8 + kBodyAttachTableSize +
                          (variant * kHeadCellCount + head) * kAttachBlockSize + 8 + 240 + set * 8;
        return {mwkGetI32(b.data() + at), mwkGetI32(b.data() + at + 4)};
    }
    // An opaque pixel of a shown frame's body (its lowest inside the box, clear of the head)
    // or head, on the screen; box -1 is the preview.
    mwkPoint OpaquePixel(int32_t box, bool head, int32_t bodyCell, int32_t headCell) {
        const AttachPointBlock* block = head ? T().GetHeadBlock(headCell, E().GetVariant())
                                             : T().GetBodyBlock(bodyCell, 0, E().GetVariant());
        mwkFrameStrip* sheet = GetImageBank()->GetImageSheet(static_cast<ImageId>(block->sheet));
        const mwkPoint at = head ? E().GetHeadPlace(box) : E().GetBodyPlace(box);
        const mwkRect r = box < 0 ? E().GetPreviewBox() : E().GetBoxRect(box);
        const int32_t row = head ? E().GetHeadSet() : E().GetBodySet();
        for (int y = sheet->GetFrameHeight() - 1; y >= 0; --y)
            for (int x = 0; x < sheet->GetFrameWidth(); ++x) {
                const mwkPoint p = at + mwkPoint(x, y) * 2 + mwkPoint(1, 1);
                if (sheet->IsCellOpaqueAt(block->column, row, x, y) && r.Contains(p.x, p.y) &&
                    p.y < r.bottom - 1)
                    return p;
            }
        ADD_FAILURE() << "no opaque pixel";
        return at;
    }
    mwkPoint PaletteCell(int32_t palette, int32_t item) {
        const mwkRect r = E().GetPaletteRect(palette);
        if (palette < 3) return {r.left + item * E().GetCellSize().x + 3, r.top + 3};
        return {r.left + (item % 4) * E().GetHeadCellSize().x + 3,
                r.top + (item / 4) * E().GetHeadCellSize().y + 3};
    }
    mwkPoint BoxCentre(int32_t i) {
        const mwkRect r = E().GetBoxRect(i);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The gap before box i, where a drop inserts.
    mwkPoint Gap(int32_t i) {
        const mwkRect r = E().GetBoxRect(0);
        return {r.left + i * r.Width(), (r.top + r.bottom) / 2};
    }
    // An animation of our own at the end of the table, and the editor on it.
    int32_t MakeAnimation(const char* name, std::vector<AnimationFrame> frames) {
        const int32_t index = T().AppendAnimation(name, eAnimLooped, 0.2f);
        for (const AnimationFrame& f : frames)
            T().GetRecord(index)->AddAnimationFrame(f.body, f.head, f.facing);
        GoTo(index);
        return index;
    }
    void RenderFrame() {
        E().Tick();
        E().Render();
        GetScreen()->PresentFrame();
    }

    std::string assets_;
    std::vector<uint8_t> animsBefore_, pointsBefore_;
    std::unique_ptr<Editor> editor_;
};

TEST_F(AnimEditorTest, SaveWithoutChangesWritesTheSameBytes) {
    // Looking around changes nothing: modes, animations, sets, variants, the head view.
    ToMode(Editor::eModeEdit);
    Control(Editor::eIdNextAnimation);
    ToMode(Editor::eModeAlign);
    Control(Editor::eIdPreviousAnimation);
    Control(Editor::eIdBodySetUp);
    Control(Editor::eIdHeadSetDown);
    Control(Editor::eIdFemale);
    Control(Editor::eIdHeadViewNext);
    for (int i = 0; i < 10; ++i)
        RenderFrame();
    // An animation made and deleted again leaves the table as it was.
    ToMode(Editor::eModeEdit);
    Control(Editor::eIdNew);
    Control(Editor::eIdDelete);
    Save();
    EXPECT_EQ(Bytes(assets_ + "/anims.dat"), animsBefore_);
    EXPECT_EQ(Bytes(assets_ + "/animpts.dat"), pointsBefore_);
}

TEST_F(AnimEditorTest, DropsInsertReplaceAndAppendFrames) {
    ToMode(Editor::eModeEdit);

    // A head on the empty box of a new animation: body 0, that head, the head's facing, and
    // the first frame's speed, shown as 3.0 after the reload's rounding.
    Control(Editor::eIdNew);
    const int32_t fresh = E().GetCurrentAnimation();
    ASSERT_EQ(E().GetBoxCount(), 1);
    Drag(PaletteCell(3, 3), BoxCentre(0));
    EXPECT_STREQ(E().GetSpeedLabel()->GetElement()->Text(), "Speed: 3.0 fps");

    // Action cell 5 of the second palette replaces frame 0's body with cell 37.
    const int32_t bend = eAnimBend;
    const AnimationRecord bendBefore = *T().GetRecord(bend);
    GoTo(bend);
    Drag(PaletteCell(2, 5), BoxCentre(0));

    // A walking cell dropped in the gap before box 1 inserts a copy of frame 1 with that body.
    const int32_t mine = MakeAnimation("Three", {{40, 1, 1}, {41, 2, 2}, {42, 3, 3}});
    Drag(PaletteCell(1, 6), Gap(1));

    // Inserting into 16 frames drops the last one.
    std::vector<AnimationFrame> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back({32 + i, i % 8, 1});
    const int32_t full = MakeAnimation("Full", sixteen);
    Drag(PaletteCell(3, 5), Gap(0));
    Save();

    const FileRecord a = WrittenRecord(fresh);
    EXPECT_EQ(a.name, "Untitled1");
    ASSERT_EQ(a.frameCount, 1);
    EXPECT_EQ(a.frames[0].body, 0);
    EXPECT_EQ(a.frames[0].head, 3);
    EXPECT_EQ(a.frames[0].facing, CAnimationTable::FacingOfHeadCell(3));
    EXPECT_EQ(a.speed, 0.107142858f);
    EXPECT_EQ(a.mode, eAnimBounce);

    const FileRecord b = WrittenRecord(bend);
    ASSERT_EQ(b.frameCount, bendBefore.frameCount);
    EXPECT_EQ(b.frames[0].body, 37);
    EXPECT_EQ(b.frames[0].head, bendBefore.frames[0].head);
    EXPECT_EQ(b.frames[0].facing, bendBefore.frames[0].facing);
    EXPECT_EQ(b.speed, bendBefore.speed);

    const FileRecord c = WrittenRecord(mine);
    ASSERT_EQ(c.frameCount, 4);
    const AnimationFrame expected[] = {{40, 1, 1}, {6, 2, 2}, {41, 2, 2}, {42, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.frames[i].body, expected[i].body) << i;
        EXPECT_EQ(c.frames[i].head, expected[i].head) << i;
        EXPECT_EQ(c.frames[i].facing, expected[i].facing) << i;
    }

    const FileRecord d = WrittenRecord(full);
    ASSERT_EQ(d.frameCount, 16);
    EXPECT_EQ(d.frames[0].body, 32);
    EXPECT_EQ(d.frames[0].head, 5);
    EXPECT_EQ(d.frames[1].body, 32);
    EXPECT_EQ(d.frames[15].body, 32 + 14);

    // What the editor wrote loads again as it stands, empty animations and all.
    T().InitBuiltinAnimations();
    LoadAnimations();
    EXPECT_EQ(T().GetCount(), full + 1);
}

TEST_F(AnimEditorTest, DHighlightedFrameDeletesItAfterOk) {
    ToMode(Editor::eModeEdit);
    const int32_t index = MakeAnimation("Two", {{36, 1, 4}, {9, 2, 1}});
    // D with nothing highlighted asks nothing.
    Char('d');
    EXPECT_EQ(T().GetRecord(index)->frameCount, 2);

    const mwkPoint body = OpaquePixel(0, false, 36, 1);
    Press(body);
    Release(body);
    AnswerNextBox(plat::kVkEscape); // Cancel keeps it
    Char('D');
    EXPECT_EQ(T().GetRecord(index)->frameCount, 2);
    AnswerNextBox(plat::kVkReturn);
    Char('D');
    ASSERT_EQ(T().GetRecord(index)->frameCount, 1);
    EXPECT_EQ(T().GetRecord(index)->frames[0].body, 9);
    EXPECT_EQ(T().GetRecord(index)->speed, 0.2f);

    // The last frame going takes the speed with it.
    const mwkPoint last = OpaquePixel(0, false, 8 + 9 % 8, 2);
    Press(last);
    Release(last);
    AnswerNextBox(plat::kVkReturn);
    Char('d');
    Save();
    const FileRecord r = WrittenRecord(index);
    EXPECT_EQ(r.frameCount, 0);
    EXPECT_EQ(r.speed, 0.0f);
    EXPECT_EQ(r.frames[0].body, 0);
    EXPECT_EQ(E().GetBoxCount(), 1);
    // An empty animation of the editor's loads again.
    T().InitBuiltinAnimations();
    LoadAnimations();
    EXPECT_EQ(T().GetCount(), index + 1);
}

TEST_F(AnimEditorTest, DragsAndNudgesMoveTheAttachPoints) {
    // Frames 0 and 2 share body cell 40: a preview drag moves its points once.
    MakeAnimation("Pair", {{40, 1, 1}, {43, 1, 1}, {40, 1, 1}});
    const mwkPoint body40 = T().GetBodyBlock(40, 0, 0)->b[0];
    const mwkPoint neck40 = T().GetBodyBlock(40, 0, 0)->a[0];
    const mwkPoint body43 = T().GetBodyBlock(43, 0, 0)->b[0];
    const mwkPoint head1 = T().GetHeadBlock(1, 0)->b[0];
    const int32_t shownHead = E().GetHeadViewCell();
    ASSERT_EQ(shownHead, 1);

    // The body of frame 1 dragged 5 right, 3 down at scale 2: the anchor moves back by (2, 1).
    const mwkPoint b1 = OpaquePixel(1, false, 43, 1);
    Drag(b1, b1 + mwkPoint(5, 3));
    // Right then Up nudge the same body by one each.
    KeyDown(eKey_Right);
    KeyDown(eKey_Up);
    // The head of frame 0 dragged (-5, 4): the neck on body 40 moves by (-2, 2).
    const mwkPoint h0 = OpaquePixel(0, true, 40, 1);
    Drag(h0, h0 + mwkPoint(-5, 4));
    // The head view dragged 5 right: its neck point moves by 1.
    const mwkRect view = E().GetHeadView();
    Drag({view.left + 5, view.top + 5}, {view.left + 10, view.top + 5});
    KeyDown(eKey_Down);
    Save();

    EXPECT_EQ(WrittenBodyPoint(43, 0, 0, true), body43 - mwkPoint(2, 1) - mwkPoint(1, -1));
    EXPECT_EQ(WrittenBodyPoint(40, 0, 0, false), neck40 + mwkPoint(-2, 2));
    EXPECT_EQ(WrittenHeadB(1, 0, 0), head1 + mwkPoint(1, 0) + mwkPoint(0, 1));
    EXPECT_EQ(WrittenBodyPoint(40, 0, 0, true), body40);
    // Nothing else moved: the other variant and sets.
    EXPECT_EQ(WrittenBodyPoint(43, 1, 0, true), T().GetBodyBlock(43, 0, 1)->b[0]);
    EXPECT_EQ(WrittenBodyPoint(43, 0, 1, true), body43);
}

TEST_F(AnimEditorTest, APreviewDragMovesEachBodyCellOnce) {
    MakeAnimation("Same", {{44, 2, 2}, {44, 2, 2}, {45, 3, 3}});
    const mwkPoint b44 = T().GetBodyBlock(44, 0, 0)->b[0];
    const mwkPoint b45 = T().GetBodyBlock(45, 0, 0)->b[0];
    RenderFrame(); // the preview shows its first frame
    const mwkPoint p = OpaquePixel(-1, false, 44, 2);
    Drag(p, p + mwkPoint(6, 0));
    KeyDown(eKey_Left);
    Save();
    EXPECT_EQ(WrittenBodyPoint(44, 0, 0, true), b44 - mwkPoint(3, 0) + mwkPoint(1, 0));
    EXPECT_EQ(WrittenBodyPoint(45, 0, 0, true), b45 - mwkPoint(3, 0) + mwkPoint(1, 0));
}

TEST_F(AnimEditorTest, CopyToAllSetsAndHideHeads) {
    MakeAnimation("Copy", {{46, 1, 1}});
    Control(Editor::eIdBodySetUp); // set 1
    Control(Editor::eIdHeadSetUp);
    EXPECT_STREQ(E().GetHeadSetLabel()->GetElement()->Text(), "2 of 30");
    T().GetBodyBlock(46, 0, 0)->b[1] = {7, 8};
    T().GetBodyBlock(46, 0, 0)->a[1] = {9, 10};
    T().GetHeadBlock(2, 0)->b[1] = {11, 12};
    T().GetHeadBlock(9, 0)->b[1] = {13, 14};
    AnswerNextBox(plat::kVkEscape);
    Char('c');
    EXPECT_NE(T().GetBodyBlock(46, 0, 1)->b[29], mwkPoint(7, 8));
    AnswerNextBox(plat::kVkReturn);
    Char('C');
    Save();
    for (int variant = 0; variant < 2; ++variant)
        for (int set : {0, 17, 29}) {
            EXPECT_EQ(WrittenBodyPoint(46, variant, set, true), mwkPoint(7, 8));
            EXPECT_EQ(WrittenBodyPoint(46, variant, set, false), mwkPoint(9, 10));
            EXPECT_EQ(WrittenHeadB(2, variant, set), mwkPoint(11, 12));
        }
    EXPECT_NE(WrittenHeadB(9, 1, 1), mwkPoint(13, 14)); // the portrait heads stay

    Char('h');
    EXPECT_TRUE(E().AreHeadsHidden());
    Char('H');
    EXPECT_FALSE(E().AreHeadsHidden());
}

TEST_F(AnimEditorTest, StepsWrapAndSkip) {
    // Speed and play mode wrap.
    ToMode(Editor::eModeEdit);
    const int32_t index = MakeAnimation("Speedy", {{0, 1, 1}});
    T().GetRecord(index)->speed = 0.0f;
    Control(Editor::eIdNextAnimation);
    Control(Editor::eIdPreviousAnimation);
    ASSERT_EQ(E().GetCurrentAnimation(), index);
    Control(Editor::eIdSpeedDown);
    EXPECT_EQ(E().GetSpeedFps(), 15.0f);
    EXPECT_EQ(T().GetRecord(index)->speed, 0.5f);
    Control(Editor::eIdSpeedUp);
    EXPECT_EQ(E().GetSpeedFps(), 0.0f);
    Control(Editor::eIdModeDown);
    EXPECT_EQ(T().GetRecord(index)->mode, eAnimOneShot);
    Control(Editor::eIdModeDown);
    EXPECT_EQ(T().GetRecord(index)->mode, eAnimBounce);
    EXPECT_STREQ(E().GetModeLabel()->GetElement()->Text(), "Bounce");
    Control(Editor::eIdModeUp);
    EXPECT_EQ(T().GetRecord(index)->mode, eAnimOneShot);

    // Palette pages: back from the first page is the last one (cells 24.. and 48), forward
    // from the last is the first; a cell past the palette's end is not taken.
    Control(Editor::eIdPalette1Back);
    Drag(PaletteCell(1, 1), BoxCentre(0));
    EXPECT_EQ(T().GetRecord(index)->frames[0].body, 25);
    Control(Editor::eIdPalette1Forward);
    Drag(PaletteCell(1, 2), BoxCentre(0));
    EXPECT_EQ(T().GetRecord(index)->frames[0].body, 2);
    Control(Editor::eIdPalette2Back);
    Drag(PaletteCell(2, 0), BoxCentre(0));
    EXPECT_EQ(T().GetRecord(index)->frames[0].body, 48);
    Drag(PaletteCell(2, 1), BoxCentre(0));
    EXPECT_EQ(T().GetRecord(index)->frames[0].body, 48);
    EXPECT_EQ(T().GetRecord(index)->frameCount, 1);

    // Next from the last record: record 4 in this mode, record 0 in the other.
    Control(Editor::eIdNextAnimation);
    EXPECT_EQ(E().GetCurrentAnimation(), eAnimBend);
    Control(Editor::eIdPreviousAnimation);
    EXPECT_EQ(E().GetCurrentAnimation(), index);
    ToMode(Editor::eModeAlign);
    Control(Editor::eIdNextAnimation);
    EXPECT_EQ(E().GetCurrentAnimation(), 0);

    // With the portrait body in the preview the head view cycles through 8, 9 and 10.
    MakeAnimation("Detail", {{49, 9, 1}});
    E().Update();
    ASSERT_EQ(E().GetHeadViewCell(), 9);
    for (int expected : {10, 8, 9, 10}) {
        Control(Editor::eIdHeadViewNext);
        EXPECT_EQ(E().GetHeadViewCell(), expected);
    }
    for (int expected : {9, 8, 10}) {
        Control(Editor::eIdHeadViewPrevious);
        EXPECT_EQ(E().GetHeadViewCell(), expected);
    }
}

TEST_F(AnimEditorTest, NewDeleteAndTheirRefusals) {
    ToMode(Editor::eModeEdit);
    T().AppendAnimation("Untitled1", eAnimLooped, 0.1f);
    T().AppendAnimation("Untitled3", eAnimLooped, 0.1f);
    Control(Editor::eIdNew);
    const int32_t last = T().GetCount() - 1;
    EXPECT_STREQ(T().GetRecord(last)->name, "Untitled2");
    EXPECT_EQ(E().GetCurrentAnimation(), last);
    EXPECT_STREQ(E().GetNameField()->GetElement()->Text(), "Untitled2");

    // Delete on the last record moves to the new last one; the files keep the shorter table.
    // A player still on the deleted record plays nothing more.
    CAnimationPlayer player;
    T().GetRecord(last)->AddAnimationFrame(3, 1, 1);
    player.PlayAnimation(last, false, 1.0f);
    Control(Editor::eIdDelete);
    int32_t body = -7, head = -7, facing = -7;
    player.AdvanceAnimation(body, head, facing);
    EXPECT_EQ(body, -7);
    EXPECT_EQ(T().GetCount(), last);
    EXPECT_EQ(E().GetCurrentAnimation(), last - 1);
    // A record in the middle: the later ones move down.
    GoTo(kBuiltinAnimationCount);
    Control(Editor::eIdDelete);
    EXPECT_STREQ(T().GetRecord(kBuiltinAnimationCount)->name, "Untitled3");
    Save();
    EXPECT_EQ(WrittenCount(), kBuiltinAnimationCount + 1);
    EXPECT_EQ(WrittenRecord(kBuiltinAnimationCount).name, "Untitled3");
    EXPECT_EQ(Bytes(assets_ + "/anims.dat").size(),
              8u + (kBuiltinAnimationCount + 1) * kAnimationRecordSize);

    // The built-in records stay, with a message; a full table takes no more.
    GoTo(eAnimPushups);
    AnswerNextBox(plat::kVkReturn);
    Control(Editor::eIdDelete);
    EXPECT_EQ(T().GetCount(), kBuiltinAnimationCount + 1);
    while (T().GetCount() < kMaxAnimations)
        T().AppendAnimation("Filler", eAnimLooped, 0.1f);
    AnswerNextBox(plat::kVkReturn);
    Control(Editor::eIdNew);
    EXPECT_EQ(T().GetCount(), kMaxAnimations);
    EXPECT_EQ(E().GetCurrentAnimation(), eAnimPushups);
}

struct SaveFault {
    const char* name;
    plat::WriteStep step;
    int occurrence; // 1 the first file's step, 2 the second's
};

TEST_F(AnimEditorTest, AFailedSaveSaysSoAndLeavesBothFilesWhole) {
    ToMode(Editor::eModeEdit);
    Control(Editor::eIdNew);
    T().GetHeadBlock(3, 1)->b[4] = {99, 98};
    const SaveFault faults[] = {
        {"animpts.dat not written", plat::WriteStep::Write, 1},
        {"anims.dat not renamed", plat::WriteStep::Rename, 2},
        {"anims.dat not synced", plat::WriteStep::Sync, 2},
    };
    for (const SaveFault& f : faults) {
        SCOPED_TRACE(f.name);
        int seen = 0;
        plat::SetWriteFaultHook([&](plat::WriteStep step) {
            if (step == f.step && ++seen == f.occurrence) return plat::WriteFault::Fail;
            return plat::WriteFault::None;
        });
        const int before = hs_.FrameNumber();
        AnswerNextBox(plat::kVkReturn);
        Control(Editor::eIdSave);
        plat::SetWriteFaultHook(nullptr);
        EXPECT_NE(E().GetLastSaveError(), "");
        EXPECT_GT(hs_.FrameNumber(), before); // the message box was shown
        EXPECT_EQ(Bytes(assets_ + "/anims.dat"), animsBefore_);
        EXPECT_EQ(Bytes(assets_ + "/animpts.dat"), pointsBefore_);
    }
    Save();
    EXPECT_EQ(WrittenCount(), kBuiltinAnimationCount + 1);
}

TEST_F(AnimEditorTest, ADamagedTableIsShownAndEditedWithoutHarm) {
    // Cells past the tables, specials, an unterminated name, a count past 16, odd speed and
    // mode: nothing the loader would take, all of it reachable by a live table.
    const int32_t index = T().AppendAnimation("x", eAnimLooped, 0.1f);
    AnimationRecord* r = T().GetRecord(index);
    std::memset(r->name, 'N', sizeof r->name);
    const AnimationFrame odd[] = {{77, 99, 12}, {-2, -3, -2}, {49, -1, 3},   {-1, 200, -9},
                                  {7, 5, 7},    {31, 8, 1},   {-50, -50, 0}, {1000, 3, 1000}};
    for (int i = 0; i < kMaxAnimationFrames; ++i)
        r->frames[i] = odd[i % 8];
    r->frameCount = 40;
    r->speed = std::nanf("");
    r->mode = 9;
    GoTo(index);
    EXPECT_LE(std::strlen(E().GetNameField()->GetElement()->Text()), 31u);
    for (int i = 0; i < 12; ++i)
        RenderFrame();
    for (int i = 0; i < 3; ++i) {
        Drag(BoxCentre(i), BoxCentre(i) + mwkPoint(3, 3));
        KeyDown(eKey_Left);
    }
    const mwkRect preview = E().GetPreviewBox();
    Drag({preview.left + 20, preview.top + 20}, {0, 0});
    ToMode(Editor::eModeEdit);
    Drag(PaletteCell(1, 2), Gap(0));
    Drag(PaletteCell(3, 10), BoxCentre(1));
    Press(BoxCentre(2));
    Release(BoxCentre(2));
    AnswerNextBox(plat::kVkReturn);
    Char('d');
    for (int i = 0; i < 12; ++i)
        RenderFrame();
    Save();
    EXPECT_LE(WrittenRecord(index).frameCount, kMaxAnimationFrames);
}

struct SelectedCase {
    const char* name;
    int32_t playing; // the villager's animation
    int32_t facing;
    int32_t opens; // the editor's animation
};

TEST_F(AnimEditorTest, OpensOnTheSelectedVillagersLooksAndAnimation) {
    const SelectedCase cases[] = {
        {"walk facing 2: that facing's walk", eAnimWalkNE, 2, eAnimWalkSW},
        {"walk facing 5: the walk itself", eAnimWalkNE, 5, eAnimWalkNE},
        {"another animation", eAnimEmbrace, 2, eAnimEmbrace},
    };
    CVillagerManager& villagers = GetVillagerManager();
    villagers.Init();
    CVillager* v = villagers.GetVillager(3);
    v->identity.gender = 1;
    v->identity.outfit = 12;
    v->identity.headLook = 7;
    villagers.SelectIndex(3);
    for (const SelectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetSceneActive(editor_.get(), false);
        ToModeWhileClosed();
        v->facing = c.facing;
        v->animation.PlayAnimation(c.playing, false, 0.0f);
        SetSceneActive(editor_.get(), true);
        EXPECT_EQ(E().GetMode(), Editor::eModeAlign);
        EXPECT_EQ(E().GetCurrentAnimation(), c.opens);
        EXPECT_EQ(E().GetBodySet(), 12);
        EXPECT_EQ(E().GetHeadSet(), 7);
        EXPECT_EQ(E().GetVariant(), 1);
    }
    villagers.ClearSelection();
    villagers.Init();
}

TEST_F(AnimEditorTest, TheNameFieldNamesTheRecord) {
    ToMode(Editor::eModeEdit);
    Control(Editor::eIdNew);
    const int32_t index = E().GetCurrentAnimation();
    E().GetNameField()->SetText("Hop");
    E().OnSystem(eTextChanged, Editor::eIdName);
    EXPECT_STREQ(T().GetRecord(index)->name, "Hop");
    Save();
    EXPECT_EQ(WrittenRecord(index).name, "Hop");
}

TEST_F(AnimEditorTest, DoneAndEscapeReturnToTheIsland) {
    E().OnKey(eKeyDown, eKey_Escape, 27);
    EXPECT_FALSE(E().IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
}

TEST_F(AnimEditorTest, PicturesOfBothModes) {
    // Nine frames: more than the strip shows, so its scroll arrows are there.
    MakeAnimation("Pictured", {{8, 1, 1},
                               {37, 2, 4},
                               {12, 2, 1},
                               {40, 4, 1},
                               {43, 1, 1},
                               {44, 2, 2},
                               {45, 3, 3},
                               {16, 2, 2},
                               {24, 3, 3}});
    ASSERT_NE(E().FindChild(Editor::eIdScrollRight), nullptr);
    // The picture of a frame, and a copy of its pixels.
    std::vector<uint16_t> pixels;
    auto shoot = [&](const std::string& name) {
        const int frame = At(4);
        hs_.SetFrameObserver([&pixels, frame, name](int number, const plat::FrameView& view) {
            if (number != frame) return;
            std::filesystem::create_directories(QUILLORY_SHOT_DIR);
            plat::WritePng(std::string(QUILLORY_SHOT_DIR) + "/" + name + ".png", view);
            pixels.clear();
            for (int y = 0; y < view.height; ++y) {
                const uint16_t* row = view.pixels + y * (view.pitchBytes / 2);
                pixels.insert(pixels.end(), row, row + view.width);
            }
        });
        for (int i = 0; i < 5; ++i)
            RenderFrame();
        ASSERT_EQ(pixels.size(), 800u * 600u);
    };
    auto at = [&](mwkPoint p) { return pixels[static_cast<size_t>(p.y) * 800 + p.x]; };
    constexpr uint16_t kWhite565 = 0xFFFF, kRed565 = 0xF800, kGrey565 = 0xB596;

    // Align: a selected head blinks in its box; the head view, the preview and the boxes are
    // white on grey.
    Press(OpaquePixel(0, true, 8, 1));
    Release(OpaquePixel(0, true, 8, 1));
    shoot("anim_editor_align");
    const mwkRect view = E().GetHeadView();
    EXPECT_EQ(at({view.right - 2, view.bottom - 2}), kWhite565);
    EXPECT_EQ(at({E().GetPreviewBox().left + 1, E().GetPreviewBox().top + 1}), kWhite565);
    EXPECT_EQ(at({E().GetBoxRect(6).right - 2, E().GetBoxRect(6).top + 1}), kWhite565);
    EXPECT_EQ(at({400, 500}), kGrey565);

    // Edit: a highlighted frame in its red frame, then a palette head dragged over the gap
    // before box 3, marked by a red line.
    ToMode(Editor::eModeEdit);
    Press(OpaquePixel(1, false, 37, 2));
    Release(OpaquePixel(1, false, 37, 2));
    shoot("anim_editor_edit");
    const mwkRect box1 = E().GetBoxRect(1);
    EXPECT_EQ(at({box1.left + 20, box1.top}), kRed565);
    EXPECT_EQ(at({box1.left + 20, box1.top + 1}), kRed565);
    EXPECT_EQ(at({box1.left + 20, box1.top + 2}), kWhite565);
    EXPECT_EQ(at({E().GetBoxRect(0).left + 20, E().GetBoxRect(0).top}), kWhite565);
    Press(PaletteCell(3, 6));
    MoveTo(Gap(2));
    shoot("anim_editor_drop");
    EXPECT_EQ(at({E().GetBoxRect(2).left, E().GetBoxRect(2).top + 3}), kRed565);
    // The line's glow is the plain picture the bank keeps for it.
    const ImageRecord* glow = FindImageRecord(eImage_Arrowglow);
    ASSERT_NE(glow->image, nullptr);
    EXPECT_GT(glow->image->GetWidth(), 0);
    Release(Gap(2));
    EXPECT_EQ(T().GetRecord(E().GetCurrentAnimation())->frameCount, 10);
}

} // namespace
