// The soap supply on the island: one bar drawn for each bar in stock, three at most.
#include <vector>

#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "island_fixture.h"
#include "progression/puzzles.h"
#include "progression/soap.h"

namespace {

using islandtest::IslandFixture;

// Each case sets a stock of soap, draws one frame and compares the pixels of one patch of the
// screen, so the tests need no reference picture.
class SoapSupplyTest : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        LoadPuzzleGraphics();
        ResetAllPuzzles();
        GetCamera().SetPosition(kCameraX, kCameraY, false);
    }
    void TearDown() override {
        ResetAllPuzzles();
        IslandFixture::TearDown();
    }
    // The screen pixels where the bars lie, with the given stock.
    std::vector<uint16_t> SupplyWith(int32_t bars) {
        CPuzzleSoap& soap = GetPuzzleSoap();
        // Emptying the stock first makes the result independent of the call before.
        soap.UseSoap(soap.GetBars());
        while (soap.GetBars() < bars)
            soap.VillagerAction(*GetVillagerManager().GetVillager(0), 0);
        // One action may add more than one bar, so the loop can overshoot; the surplus is used up
        // to leave exactly the number asked for.
        soap.UseSoap(soap.GetBars() - bars);
        GetCamera().SetPosition(kCameraX, kCameraY, false);
        Frame();
        mwkImage* bar = GetImageBank()->GetImage(eImage_Soap);
        const mwkKitSurface& s = screen_->GetDisplay()->GetBackBuffer();
        std::vector<uint16_t> out;
        // Island coordinates less the camera's give screen ones: the patch starts at 389 - 200 =
        // 189 across and 888 - 700 = 188 down.
        for (int32_t y = 888 - kCameraY; y < 898 + bar->GetHeight() - kCameraY; ++y)
            for (int32_t x = 389 - kCameraX; x < 409 + bar->GetWidth() - kCameraX; ++x)
                out.push_back(testpix::Get(s, x, y));
        return out;
    }
    static constexpr int32_t kCameraX = 200, kCameraY = 700;
};

TEST_F(SoapSupplyTest, MoreThanThreeBarsStillDrawThree) {
    const std::vector<uint16_t> none = SupplyWith(0);
    const std::vector<uint16_t> two = SupplyWith(2);
    const std::vector<uint16_t> three = SupplyWith(3);
    const std::vector<uint16_t> seven = SupplyWith(7);
    EXPECT_NE(none, two);
    EXPECT_NE(two, three);
    EXPECT_EQ(three, seven);
    // Back at zero the first picture must return, which ties the differences above to the stock
    // rather than to passing frames.
    EXPECT_EQ(SupplyWith(0), none);
}

} // namespace
