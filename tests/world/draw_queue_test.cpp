/*
 * Checks the order in which the draw queue hands out its entries, how it maps world points to the
 * screen, and where its blits land. The order tests add entries to a queue that writes down what
 * the flush passes to DrawEntry, then compare that list and the sorted entries with an order
 * worked out by hand or by a reference sort. The blit tests draw pictures with coded pixels on a
 * small headless screen and compare the rectangle touched. One of them also goes through the
 * global queue and effect manager, which outlive a test, so it resets both at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "draw_queue_screen_fixture.h"
#include "engine/mwk_random.h"
#include "ids/image_ids.h"
#include "support/bank_pictures.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

using worldtest::ScreenTest;

// Writes down every entry the flush hands out, in order.
class RecordingQueue : public CDrawQueue {
public:
    // Beginning a new queue empties the entries but not this list, so a test that flushes more
    // than once has to clear it in between.
    std::vector<std::pair<int32_t, int32_t>> drawn; // kind, object
    // While false, entries are only written down and not drawn, so the order tests can use object
    // numbers that belong to no real villager or effect.
    bool forward = false;

protected:
    void DrawEntry(const DrawQueueEntry& entry) override {
        drawn.emplace_back(entry.kind, entry.object);
        if (forward) CDrawQueue::DrawEntry(entry);
    }
};

std::vector<int32_t> Objects(const RecordingQueue& q) {
    std::vector<int32_t> out;
    for (const auto& d : q.drawn)
        out.push_back(d.second);
    return out;
}

// The key is (layer << 16) + depth, so one layer outweighs any difference in depth below 65536.
// Layer 2 at depth 2000 gives 133072, still less than layer 3 at depth -10, which gives 196598.
TEST(DrawQueueOrder, LayerFirstThenDepth) {
    auto q = std::make_unique<RecordingQueue>();
    q->BeginDrawQueue({0, 0}, 1.0f);
    q->AddToDrawQueue(eDrawVillager, 0, 5, 300);
    q->AddToDrawQueue(eDrawVillager, 1, 5, 200);
    q->AddToDrawQueue(eDrawVillager, 2, 9, 0); // carried: after every walking one
    q->AddToDrawQueue(eDrawEffect, 3, 3, 0);
    q->AddToDrawQueue(eDrawEffect, 4, 3, -10); // just before every depth 0 of layer 3
    q->AddToDrawQueue(eDrawEffect, 5, 2, 2000);
    q->AddToDrawQueue(eDrawGroundBird, 6, 8, 0);
    q->FlushDrawQueue();
    EXPECT_EQ(Objects(*q), (std::vector<int32_t>{5, 4, 3, 1, 0, 6, 2}));
    // After a flush GetEntry reads the sorted order, so object 5, added sixth, is now entry 0.
    EXPECT_EQ(q->GetEntry(0).key, (2 << 16) + 2000);
    EXPECT_EQ(q->GetEntry(1).key, (3 << 16) - 10);
    EXPECT_EQ(q->GetCount(), 7) << "the count stays until the next begin";
    q->BeginDrawQueue({0, 0}, 1.0f);
    EXPECT_EQ(q->GetCount(), 0);
}

TEST(DrawQueueOrder, EqualKeysKeepTheirOrderOfAdding) {
    auto q = std::make_unique<RecordingQueue>();
    SeedRandom(5);
    std::vector<std::pair<int32_t, int32_t>> added; // key, object
    for (int32_t i = 0; i < 300; ++i) {
        // The small ranges give far fewer distinct keys than the 300 entries, so many entries tie
        // and a sort that is not stable would show.
        const int32_t layer = Random(4);
        const int32_t y = Random(6) - 2;
        q->AddToDrawQueue(eDrawVillager, i, layer, y);
        added.emplace_back(DrawQueueKey(layer, y), i);
    }
    std::stable_sort(added.begin(), added.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    q->FlushDrawQueue();
    ASSERT_EQ(q->drawn.size(), added.size());
    for (size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(q->drawn[i].second, added[i].second) << i;
        EXPECT_EQ(q->GetEntry(static_cast<int32_t>(i)).key, added[i].first) << i;
    }
}

TEST(DrawQueueOrder, FlushOrderIsThatOfAnInsertionSort) {
    // The order the queue has always had: an insertion sort of the entries as added.
    auto insertionSorted = [](std::vector<DrawQueueEntry> v) {
        for (size_t i = 1; i < v.size(); ++i) {
            const DrawQueueEntry e = v[i];
            size_t j = i;
            // The strict comparison stops the shift at an equal key, which keeps tied entries in
            // the order they were added.
            for (; j > 0 && v[j - 1].key > e.key; --j)
                v[j] = v[j - 1];
            v[j] = e;
        }
        return v;
    };
    struct Case {
        const char* name;
        int32_t count;
        uint32_t layerSpan, ySpan; // 0: any 32-bit value
        int32_t order;             // 0 random, 1 rising, -1 falling
    } cases[] = {
        {"a frame", kDrawQueueCapacity, 8, 2048, 0},
        {"few keys, many equal", kDrawQueueCapacity, 2, 4, 0},
        {"keys over every bit, negative ones too", kDrawQueueCapacity, 0, 0, 0},
        {"rising", kDrawQueueCapacity, 8, 2048, 1},
        {"falling", kDrawQueueCapacity, 8, 2048, -1},
        {"a short queue", 37, 3, 100, 0},
        {"two equal", 2, 1, 1, 0},
        {"one", 1, 0, 0, 0},
        {"none", 0, 1, 1, 0},
    };
    uint32_t seed = 99;
    // The fixed seed and wrapping unsigned arithmetic give the same entries on every run. The
    // product is taken before the xor, since * binds tighter than ^.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed ^ (seed >> 15) * 2654435761u;
    };
    auto q = std::make_unique<RecordingQueue>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawQueueEntry> added;
        for (int32_t i = 0; i < c.count; ++i) {
            // A span of 8 gives layers 2 to 9. A span of 0 passes the raw value on, so keys of
            // both signs turn up and the order has to be a signed one.
            const uint32_t layer = c.layerSpan ? 2 + next() % c.layerSpan : next();
            const uint32_t y = c.ySpan ? next() % c.ySpan : next();
            added.push_back({eDrawVillager, i,
                             DrawQueueKey(static_cast<int32_t>(layer), static_cast<int32_t>(y))});
        }
        // After this the object numbers no longer match the positions in added, so the checks
        // below compare with the object stored in want and not with the index.
        if (c.order != 0)
            std::stable_sort(added.begin(), added.end(), [&](const auto& a, const auto& b) {
                return c.order > 0 ? a.key < b.key : a.key > b.key;
            });
        q->BeginDrawQueue({0, 0}, 1.0f);
        q->drawn.clear();
        // Layer 0 adds nothing to a key, so the finished key goes in as the depth and comes out
        // unchanged.
        for (const DrawQueueEntry& e : added)
            q->AddToDrawQueue(e.kind, e.object, 0, e.key);
        q->FlushDrawQueue();
        const std::vector<DrawQueueEntry> want = insertionSorted(added);
        // Both sizes are asserted because the loop below indexes the recorded list and want up to
        // c.count.
        ASSERT_EQ(q->GetCount(), c.count);
        ASSERT_EQ(q->drawn.size(), want.size());
        for (int32_t i = 0; i < c.count; ++i) {
            ASSERT_EQ(q->GetEntry(i).object, want[i].object) << i;
            ASSERT_EQ(q->GetEntry(i).key, want[i].key) << i;
            ASSERT_EQ(q->drawn[i].second, want[i].object) << i;
        }
    }
}

// Depths fall from 1024 for object 0 to 1 for object 1023, so the last entry that fits is drawn
// first. The extra one has key 0, below all of them, and would lead the list if it were let in.
TEST(DrawQueueOrder, The1025thEntryIsDropped) {
    auto q = std::make_unique<RecordingQueue>();
    for (int32_t i = 0; i < kDrawQueueCapacity; ++i)
        q->AddToDrawQueue(eDrawEffect, i, 1, kDrawQueueCapacity - i);
    q->AddToDrawQueue(eDrawVillager, 9999, 0, 0); // would sort first
    EXPECT_EQ(q->GetCount(), kDrawQueueCapacity);
    EXPECT_EQ(q->GetEntry(kDrawQueueCapacity).kind, 0);
    EXPECT_EQ(q->GetEntry(-1).kind, 0);
    q->FlushDrawQueue();
    EXPECT_EQ(q->drawn.size(), static_cast<size_t>(kDrawQueueCapacity));
    EXPECT_EQ(q->drawn.front(), std::make_pair(int32_t{eDrawEffect}, kDrawQueueCapacity - 1));
    const std::vector<int32_t> objects = Objects(*q);
    EXPECT_EQ(std::count(objects.begin(), objects.end(), 9999), 0);
}

// A world point is multiplied by the scale, cut to whole pixels and moved by the origin. At scale
// 0.25, 520 becomes 130 and lands on 130 + 188 = 318, while 310 becomes 77.5, is cut to 77 and
// lands on 77 + 61 = 138.
TEST(DrawQueueMapping, OriginScaleAndPercent) {
    auto q = std::make_unique<CDrawQueue>();
    EXPECT_EQ(q->GetOrigin(), mwkPoint(0, 0));
    EXPECT_EQ(q->GetScalePercent(), 100);
    q->BeginDrawQueue({-500, -300}, 1.0f);
    EXPECT_EQ(q->WorldToScreen(520, 310), mwkPoint(20, 10));
    q->BeginDrawQueue({188, 61}, 0.25f);
    EXPECT_EQ(q->WorldToScreen(520, 310), mwkPoint(318, 138));
    EXPECT_EQ(q->GetScalePercent(), 25);
    q->BeginDrawQueue({0, 0}, 0.5f);
    EXPECT_EQ(q->WorldToScreen(-7, 7), mwkPoint(-3, 3)) << "each product truncated toward zero";
}

class DrawQueueBlits : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        queue_ = std::make_unique<RecordingQueue>();
    }
    std::unique_ptr<RecordingQueue> queue_;
};

// The point 40, 20 maps to 40 * 0.5 + 10 = 30 and 20 * 0.5 + 20 = 30. The plain 8 x 8 picture
// shrinks to 4 x 4 and the frame to 4 x 2, while the tinted form uses the scale for its place only
// and stays 8 x 4.
TEST_F(DrawQueueBlits, EachBlitMapsThePointAndScalesAsItsRowSays) {
    auto strip = Strip(2, 2, 8, 4); // frames of 8 x 4
    auto image = testpix::CodedImage(8, 8, false);
    queue_->BeginDrawQueue({10, 20}, 0.5f); // 50 per cent
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything; each
        // takes what it needs from its arguments.
        void (*draw)(CDrawQueue&, mwkImage*, mwkFrameStrip*);
        mwkRect drawn;
    } cases[] = {
        {"plain",
         [](CDrawQueue& q, mwkImage* i, mwkFrameStrip*) { q.DrawAtWorldPosition(i, 40, 20, 1.0f); },
         {30, 30, 34, 34}},
        {"frame",
         [](CDrawQueue& q, mwkImage*, mwkFrameStrip* s) {
             q.DrawFrameAtWorldPosition(s, 40, 20, 3, 1.0f);
         },
         {30, 30, 34, 32}},
        {"tinted, natural size",
         [](CDrawQueue& q, mwkImage*, mwkFrameStrip* s) {
             q.DrawTintedFrameAtWorldPosition(s, 40, 20, 1, 1.0f, 0x000000FFu);
         },
         {30, 30, 38, 34}},
        {"scaled by 2 more",
         [](CDrawQueue& q, mwkImage* i, mwkFrameStrip*) {
             // The factor multiplies the queue's scale: 2.0 * 0.5 = 1, so the picture keeps its 8
             // x 8 pixels.
             q.DrawScaledAtWorldPosition(i, 40, 20, 2.0f, 1.0f, false);
         },
         {30, 30, 38, 38}},
        {"scaled and centred",
         [](CDrawQueue& q, mwkImage* i, mwkFrameStrip*) {
             // Centring shrinks the picture about the middle of its full-size box. That box runs
             // from 30 to 38, so the 4 x 4 result starts 2 px further in, at 32, 32.
             q.DrawScaledAtWorldPosition(i, 40, 20, 1.0f, 1.0f, true);
         },
         {32, 32, 36, 36}},
        {"sheet cell",
         [](CDrawQueue& q, mwkImage*, mwkFrameStrip* s) {
             q.DrawSheetCellAtWorldPosition(s, 40, 20, 1, 0, 2.0f, 1.0f);
         },
         {30, 30, 38, 34}},
    };
    for (const Case& c : cases) {
        Clear();
        c.draw(*queue_, image.get(), strip.get());
        EXPECT_EQ(Drawn(), c.drawn) << c.what;
    }
    // The frame form picks its frame: frame 3 is the bottom right one, at natural size here.
    Clear();
    queue_->BeginDrawQueue({10, 20}, 1.0f);
    queue_->DrawFrameAtWorldPosition(strip.get(), 0, 0, 3, 1.0f);
    // Frame 3 in two columns is column 1, row 1, which starts at 8, 4 in the sheet.
    EXPECT_EQ(Pixel(10, 20), testpix::Code(8, 4));
    queue_->DrawAtWorldPosition(nullptr, 0, 0, 1.0f); // nothing to draw, no crash
}

TEST_F(DrawQueueBlits, FlushHandsEffectsToTheEffectManagerAndSkipsUnusedKinds) {
    testsupport::PutBankFrames(eImage_Sparklestrip, Strip(10, 1, 4, 4));
    GetEffectManager().ClearEffects();
    GetEffectManager().ResolveEffectImages();
    const int32_t slot = GetEffectManager().SpawnEffect(eEffectSparkleStrip, 50, 60, 1, false,
                                                        eEffectMotionNone, 5, false);
    ASSERT_GE(slot, 0);
    // Entries now go on to the base class, so a kind that drew something would leave pixels
    // behind.
    queue_->forward = true;
    queue_->BeginDrawQueue({-40, -40}, 1.0f);
    queue_->AddToDrawQueue(3, 0, 1, 0);
    queue_->AddToDrawQueue(5, 0, 1, 0);
    queue_->AddToDrawQueue(99, 0, 1, 0);
    queue_->FlushDrawQueue();
    EXPECT_EQ(Drawn(), mwkRect()) << "kinds 3, 5 and others draw nothing";
    // Through the one global queue, whose origin the effect draws with.
    BeginDrawQueue({-40, -40}, 1.0f);
    // The anchor 50, 60 less 40 on both axes gives 10, 20. The depth is the anchor's 60 plus the
    // frame height of 4, though a single entry has nothing to be sorted against.
    AddToDrawQueue(eDrawEffect, slot, 5, 64);
    FlushDrawQueue();
    EXPECT_EQ(Drawn(), mwkRect(10, 20, 14, 24));
    EXPECT_EQ(Pixel(10, 20), testpix::Code(0, 0));
    GetEffectManager().ClearEffects();
    BeginDrawQueue({0, 0}, 1.0f);
}

} // namespace
