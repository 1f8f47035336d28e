// Where the player's data lives: the XDG rules, never a folder relative to wherever the game starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/folders.h"

namespace carsim {
namespace {

TEST(PlayerDataFolder, FollowsTheXdgRulesAndRefusesWhenThereIsNoHome) {
    const struct {
        const char *xdg, *home, *passwd, *folder;
    } cases[] = {
        {"/xdg", "/home/p", "/home/pw", "/xdg/carsim"},
        {"xdg", "/home/p", "/home/pw", "/home/p/.local/share/carsim"},  // a relative XDG_DATA_HOME is ignored
        {"", "/home/p", "/home/pw", "/home/p/.local/share/carsim"},
        {nullptr, nullptr, "/home/pw", "/home/pw/.local/share/carsim"},  // HOME unset: the passwd entry's
        {nullptr, "", "/home/pw", "/home/pw/.local/share/carsim"},
        {nullptr, "home", "/home/pw", "/home/pw/.local/share/carsim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(playerDataFolderFrom(c.xdg, c.home, c.passwd), c.folder);
    }
    for (const char* passwd : {static_cast<const char*>(nullptr), "", "relative"}) {
        try {
            playerDataFolderFrom("xdg", nullptr, passwd);
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& refusal) {
            EXPECT_THAT(refusal.what(), ::testing::HasSubstr("set XDG_DATA_HOME"));
        }
    }
}

}  // namespace
}  // namespace carsim
