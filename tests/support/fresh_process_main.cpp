// The main of every test program. The program writes in a user folder of its own (never the
// real home folder), and every test starts from a fresh process's state, so that the tests
// pass in one process in any order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include QUILLORY_PROCESS_RESET_HEADER

namespace {

class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { QUILLORY_PROCESS_RESET(); }
    void OnTestEnd(const ::testing::TestInfo&) override { QUILLORY_PROCESS_RESET(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/quillory-tests-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::string userBase = made;
    setenv("XDG_DATA_HOME", userBase.c_str(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    const int result = RUN_ALL_TESTS();
    QUILLORY_PROCESS_RESET();
    std::error_code ignored;
    std::filesystem::remove_all(userBase, ignored);
    return result;
}
