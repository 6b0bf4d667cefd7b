// Window hooks that write down what they are told, one short line per call.
#pragma once

#include <string>
#include <vector>

#include "platform/window_system.h"

// All kinds of call share one log, so a test can check their order across kinds, such as "keydown
// 8" before "char 8". Keys and characters are logged as decimal numbers.
class RecordingHooks : public plat::IWindowHooks {
public:
    void OnDeactivate() override { log.push_back("deactivate"); }
    void OnActivate() override { log.push_back("activate"); }
    void OnKeyDown(int vk) override { log.push_back("keydown " + std::to_string(vk)); }
    void OnKeyUp(int vk) override { log.push_back("keyup " + std::to_string(vk)); }
    void OnChar(int ch) override { log.push_back("char " + std::to_string(ch)); }
    void OnMouseDown(int x, int y) override { log.push_back("down " + Xy(x, y)); }
    void OnMouseUp(int x, int y) override { log.push_back("up " + Xy(x, y)); }
    void OnMouseMove(int x, int y) override { log.push_back("move " + Xy(x, y)); }

    // Swapping leaves the log empty, so each check sees just the calls made since the Take before
    // it.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;

private:
    static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};
