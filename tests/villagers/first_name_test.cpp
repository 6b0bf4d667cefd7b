// A first name keeps at most 23 characters and always ends, whatever it is given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "villagers/villager_traits.h"

TEST(FirstName, KeepsAtMostTwentyThreeCharactersAndAlwaysEnds) {
    const std::string long40(40, 'x');
    // The names of 23 and 24 letters stand on either side of the limit: the longer one loses its
    // final 'x'. A null name is kept as an empty one.
    struct Case {
        const char* given;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"Ana", "Ana"},
        {"Exactly eighteen!!", "Exactly eighteen!!"},
        {"abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvw"},
        {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvw"},
        {long40.c_str(), std::string(23, 'x')},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        VillagerIdentity id;
        std::memset(id.firstName, 'z', sizeof(id.firstName)); // an old, unterminated name
        id.SetFirstName(c.given);
        EXPECT_EQ(std::string(id.GetFirstName()), c.kept) << (c.given ? c.given : "(null)");
        // Checked apart from the text, because a short name ends earlier and would compare equal
        // even with the old 'z' still in the last byte.
        EXPECT_EQ(id.firstName[sizeof(id.firstName) - 1], '\0');
    }
}
