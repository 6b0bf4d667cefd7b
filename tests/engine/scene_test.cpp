/*
 * Checks how a scene passes activation, input and drawing on to its children, and which scene
 * counts as current. Scenes and fake widgets append to one shared log, so the order of its strings
 * is what most checks compare. The current scene and the event router live outside the scene
 * objects, and the fixture destroys the router after each test so that no listener carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "engine/mwk_scene.h"
#include "scene_fakes.h"

namespace {

using scenefakes::FakeWidget;
using scenefakes::Log;

class LoggedScene : public mwkScene {
public:
    explicit LoggedScene(Log* log) : log_(log) {}
    void Draw() override { log_->push_back("scene.draw"); }
    void DrawOverlay() override { log_->push_back("scene.overlay"); }
    void Update() override {
        log_->push_back("scene.update");
        if (leaveInUpdate) SetSceneActive(this, false);
    }
    void OnActiveChanged(bool active) override {
        log_->push_back(active ? "scene.activated" : "scene.deactivated");
    }
    bool OnMouse(int32_t, int32_t, int32_t) override {
        log_->push_back("scene.mouse");
        return false;
    }
    bool leaveInUpdate = false;

private:
    Log* log_;
};

class SceneTest : public ::testing::Test {
protected:
    // Runs after the test body's own scenes and widgets are gone, so they unregister before the
    // router is destroyed.
    void TearDown() override { DestroyEventRouter(); }
    Log log;
};

TEST_F(SceneTest, ChildrenTakeInputWithTheSceneAndComeFirstInTheRouter) {
    LoggedScene scene(&log);
    EXPECT_FALSE(scene.IsActive());
    EXPECT_EQ(scene.GetRect(), mwkRect(0, 0, 800, 600));
    FakeWidget early(1, "early", &log), late(2, "late", &log);
    scene.AddChild(&early); // inactive scene: input stays off
    SetSceneActive(&scene, true);
    scene.AddChild(&late); // active scene: input at once
    // early is told off when it joins the inactive scene; on activation its input goes on before
    // the scene's own OnActiveChanged runs.
    EXPECT_EQ(log, (Log{"early.off", "early.on", "scene.activated", "late.on"}));
    EXPECT_TRUE(late.input && early.input);

    log.clear();
    PostMouseEvent(eMouseMove, 1, 1);
    // All three handlers return false here, and the event reaches the newest child, the older one,
    // then the scene.
    EXPECT_EQ(log, (Log{"late.mouse1", "early.mouse1", "scene.mouse"}));

    log.clear();
    SetSceneActive(&scene, false);
    EXPECT_EQ(log, (Log{"late.off", "early.off", "scene.deactivated"}));
    EXPECT_EQ(GetEventRouter()->NodeCount(), 0);
}

TEST_F(SceneTest, RenderDrawsTheSceneThenChildrenNewestFirstThenOverlays) {
    LoggedScene scene(&log);
    FakeWidget a(1, "a", &log), b(2, "b", &log);
    scene.AddChild(&a);
    scene.AddChild(&b);
    log.clear();
    scene.Render(); // inactive: nothing
    scene.Tick();
    EXPECT_TRUE(log.empty());
    SetSceneActive(&scene, true);
    log.clear();
    scene.Render();
    // The draw pass ends before the overlay pass starts, so no child's Draw can follow an overlay.
    EXPECT_EQ(log,
              (Log{"scene.draw", "b.draw", "a.draw", "scene.overlay", "b.overlay", "a.overlay"}));
}

TEST_F(SceneTest, TheCurrentSceneIsTheLastActiveTickUntilItIsDeactivated) {
    LoggedScene first(&log), second(&log);
    SetSceneActive(&first, true);
    first.Tick();
    EXPECT_EQ(GetCurrentScene(), &first);
    SetSceneActive(&second, true);
    second.Tick();
    EXPECT_EQ(GetCurrentScene(), &second);
    SetSceneActive(&first, false); // not current: no change
    EXPECT_EQ(GetCurrentScene(), &second);
    SetSceneActive(&second, false);
    EXPECT_EQ(GetCurrentScene(), nullptr);

    // A scene that leaves itself in its own Update is not current afterwards.
    second.leaveInUpdate = true;
    SetSceneActive(&second, true);
    // Update deactivates the scene during this Tick; were it made current after Update, a
    // switched-off scene would stay current.
    second.Tick();
    EXPECT_EQ(GetCurrentScene(), nullptr);
    {
        LoggedScene brief(&log);
        SetSceneActive(&brief, true);
        brief.Tick();
        EXPECT_TRUE(GetEventRouter()->IsRegistered(&brief));
    } // an active scene destroyed unregisters and stops being current
    EXPECT_EQ(GetCurrentScene(), nullptr);
    EXPECT_EQ(GetEventRouter()->NodeCount(), 0);
}

TEST_F(SceneTest, FindRemoveAndDeleteChildren) {
    LoggedScene scene(&log);
    bool goneA = false, goneB = false;
    // Both share id 7 so that the lookup order shows. They are on the heap because DeleteChildren
    // deletes what it holds; their destructors set the flags.
    auto* a = new FakeWidget(7, "a", &log, &goneA);
    auto* b = new FakeWidget(7, "b", &log, &goneB);
    FakeWidget stranger(9, "stranger", &log);
    scene.AddChild(a);
    scene.AddChild(b);
    EXPECT_EQ(scene.FindChild(7), b); // newest first
    EXPECT_EQ(scene.FindChild(8), nullptr);
    log.clear();
    scene.RemoveChild(&stranger); // not a child: only its input goes off
    scene.RemoveChild(b);
    EXPECT_EQ(log, (Log{"stranger.off", "b.off"}));
    EXPECT_EQ(scene.FindChild(7), a);
    EXPECT_FALSE(goneB);
    // RemoveChild only detaches, so the test frees b itself; DeleteChildren then has just a left.
    delete b;
    scene.DeleteChildren();
    EXPECT_TRUE(goneA);
    EXPECT_EQ(scene.FindChild(7), nullptr);
}

} // namespace
