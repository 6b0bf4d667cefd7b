// Small fakes shared by the scene and dialog tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_events.h"
#include "engine/mwk_scene.h"
#include "support/test_config.h"

namespace scenefakes {

using Log = std::vector<std::string>;

// A widget whose element registers with the router (mouse only) while its input is on.
class FakeWidget : public mwkControl, public mwkEventListener {
public:
    FakeWidget(int32_t id, std::string name, Log* log, bool* deleted = nullptr)
        : mwkControl(id), name_(std::move(name)), log_(log), deleted_(deleted) {}
    ~FakeWidget() override {
        UnregisterListener(this);
        if (deleted_) *deleted_ = true;
    }
    void MoveTo(int32_t, int32_t) override {}
    void GetRect(mwkRect* out) override { *out = mwkRect(); }
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
    void EnableInput(bool on) override {
        input = on;
        if (on)
            RegisterListener(this, eListenMouse, false);
        else
            UnregisterListener(this);
        log_->push_back(name_ + (on ? ".on" : ".off"));
    }
    void Draw() override { log_->push_back(name_ + ".draw"); }
    void DrawOverlay() override { log_->push_back(name_ + ".overlay"); }
    bool OnMouse(int32_t kind, int32_t, int32_t) override {
        log_->push_back(name_ + ".mouse" + std::to_string(kind));
        return onMouse ? onMouse(kind) : false;
    }
    bool input = false;
    std::function<bool(int32_t)> onMouse;

private:
    std::string name_;
    Log* log_;
    bool* deleted_;
};

// The configuration object: only the scene id matters here.
using SceneConfig = testsupport::TestConfig;

} // namespace scenefakes
