// A villagers test's world: a scratch folder that holds the log and any files a test writes,
// a configuration whose data folders a test may point elsewhere, and the generated data set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "engine/mwk_log.h"
#include "game/image_bank.h"
#include "support/test_config.h"

namespace villagerstest {

// The build tree's top, where the build writes the full data set and data-small/.
inline std::string DataRoot() {
    return QUILLORY_DATA_DIR;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class VillagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        DestroyLog();
        GetLog()->fileName = dir_ / "log.txt";
        GetLog()->timeStamp = false;
        std::filesystem::create_directories(dir_ / "assets");
        std::filesystem::create_directories(dir_ / "images");
        config_.assetsFolder = dir_ / "assets";
        config_.imagesFolder = dir_ / "images";
    }
    void TearDown() override {
        FreeImageBank();
        DestroyLog();
    }

    // The messages logged so far.
    std::vector<std::string> LogLines() {
        CloseLog(GetLog());
        std::ifstream in(dir_ / "log.txt", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // The messages that name one of the given files.
    std::vector<std::string> LogLinesAbout(const std::string& a, const std::string& b) {
        std::vector<std::string> out;
        for (const std::string& line : LogLines())
            if (line.rfind(a, 0) == 0 || line.rfind(b, 0) == 0) out.push_back(line);
        return out;
    }

    TempDir dir_;
    testsupport::TestConfig config_;
};

} // namespace villagerstest
