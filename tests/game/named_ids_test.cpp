// The named id sets against the tables they name: every text record's id is the enumerator of its
// own name, every image id is named after its record's file, every trophy after its title text.
// All id headers are included together with the other enums of the global namespace, so a name
// given twice does not build.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_surface.h"
#include "engine/mwk_text_field.h"
#include "game/image_bank.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "game/text_table.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/tip_ids.h"
#include "ids/trophy_ids.h"

namespace {

// The enumerators "name = number," of a header in the ids folder, by value (the first name of a
// value wins, as the id sets list their ranges after the ids).
std::map<int, std::string> ReadEnum(const char* file) {
    std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "/ids/" + file);
    EXPECT_TRUE(in) << file;
    const std::regex row(R"(^\s+(e\w+) = (\d+),)");
    std::map<int, std::string> byValue;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, row)) byValue.emplace(std::stoi(m[2]), m[1]);
    return byValue;
}

// The name of an image file: its parts between punctuation, each capitalised, no extension.
std::string ImageName(const std::string& file) {
    std::string stem =
        std::regex_replace(file, std::regex(R"(\.(png|jpg)$)", std::regex::icase), "");
    std::string name = "eImage_";
    bool start = true;
    for (char c : stem) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            start = true;
            continue;
        }
        name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        start = false;
    }
    return name;
}

TEST(NamedIds, EveryTextRecordIsNamedByItsOwnEnumerator) {
    const std::map<int, std::string> names = ReadEnum("text_ids.h");
    EXPECT_EQ(names.size(), 1330u); // every id with a record, once
    const TextRecord* records = GetTextRecords();
    std::set<std::string> shared;
    for (int i = 0; i < kTextRecordCount; ++i) {
        const TextRecord& r = records[i];
        ASSERT_TRUE(names.count(r.id)) << r.enumName;
        const std::string& name = names.at(r.id);
        // A name that two ids share belongs to the lower id; the other one is named _Second.
        if (name == std::string(r.enumName) + "_Second") {
            shared.insert(r.enumName);
            continue;
        }
        EXPECT_EQ(name, r.enumName) << "text " << r.id;
    }
    EXPECT_EQ(shared, (std::set<std::string>{"eSayNumCuttingTool", "eEndGamePage4Line1",
                                             "eEventTheSealedBoxResultB"}));
}

TEST(NamedIds, EveryImageIsNamedAfterItsFile) {
    const std::map<int, std::string> names = ReadEnum("image_ids.h");
    ASSERT_EQ(names.size(), static_cast<size_t>(kImageCount));
    std::set<std::string> seen;
    for (ImageId id = 0; id < kImageCount; ++id) {
        std::string expected = ImageName(FindImageRecord(id)->file);
        if (!seen.insert(expected).second) expected += "_Second";
        EXPECT_EQ(names.at(id), expected) << FindImageRecord(id)->file;
    }
    EXPECT_EQ(eImage_HandOpen, 1);
    EXPECT_EQ(eImage_Firestrip_Second, 276);
}

TEST(NamedIds, EveryTrophyIsNamedAfterItsTitleText) {
    const std::map<int, std::string> trophies = ReadEnum("trophy_ids.h");
    const std::map<int, std::string> texts = ReadEnum("text_ids.h");
    for (int id = 0; id < eAchievementCount; ++id) {
        const std::string& name = trophies.at(id); // eAchievementLiteSnack
        EXPECT_EQ(texts.at(1180 + 2 * id), "eString_" + name.substr(1) + "Title");
        EXPECT_EQ(texts.at(1181 + 2 * id), "eString_" + name.substr(1) + "Desc");
    }
}

} // namespace
