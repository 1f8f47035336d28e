// carsim components: the reference of every class, from the registry, and docs/components.md is it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_registry.h"
#include "platform/handles.h"
#include "tools/commands.h"

namespace carsim {
namespace {

// Checks the component reference that writeComponents prints, first over two classes made for the
// purpose, then over the game's own registry. One of the two has a field for each row of the
// expected table and is registered through a folder; the other has no fields and is registered
// directly, so both sorts of heading appear. The second test holds the checked-in page to the
// printed text byte for byte.
struct EveryKind : Component {
    float speed = 0.1f;
    int laps = -3;
    bool on = true;
    // The quotes and the bar test escaping: the default is printed as a JSON string, and the bar
    // gets a backslash too, since a bare one would end the table cell.
    std::string title = "a \"b\" | c";
    Vec3 start{1.5f, 0, -2};
    TextLabel clock;
    SceneObject target;
    void go() {}
    static void describe(Schema<EveryKind>& s) {
        s.field("speed", &EveryKind::speed);
        s.field("laps", &EveryKind::laps);
        s.field("on", &EveryKind::on);
        s.field("title", &EveryKind::title);
        s.field("start", &EveryKind::start);
        s.field("clock", &EveryKind::clock);
        s.field("target", &EveryKind::target);
        s.action("go", &EveryKind::go);
    }
};
struct Bare : Component {};

void registerFixtures(Registry& registry) {
    registry.add<EveryKind>("everykind");
}

// Each kind with the default a fresh component holds, as a scene file writes it; classes by folder,
// and those registered outside a folder last.
TEST(Components, ListEachClassByFolderWithItsFieldsDefaultsAndActions) {
    Registry registry;
    // Registered before the folder yet expected after it, so the grouping sets the order and not
    // the registration.
    registry.add<Bare>("bare");
    registry.addFolder("fixtures", registerFixtures);
    std::ostringstream out;
    EXPECT_EQ(writeComponents(registry, out), 0);
    const std::string text = out.str();
    const std::string expected = R"(## `fixtures/`

### `everykind`

| field | takes | default |
|---|---|---|
| `speed` | number | `0.1` |
| `laps` | whole number | `-3` |
| `on` | true or false | `true` |
| `title` | text | `"a \"b\" \| c"` |
| `start` | [x, y, z] | `[1.5, 0, -2]` |
| `clock` | a path to an object with a label | `null` |
| `target` | a path to an object | `null` |

Actions: `go`.

## Other classes

### `bare`

No fields.

)";
    ASSERT_NE(text.find("2 classes.\n\n"), std::string::npos) << text;
    // Starts at the first heading, so of the introduction only the class count is pinned.
    EXPECT_EQ(text.substr(text.find("## ")), expected);
}

TEST(Components, TheDocsAreTheGamesRegistryAsItStands) {
    Registry registry;
    registerGame(registry);
    std::ostringstream generated;
    writeComponents(registry, generated);
    std::ifstream file(std::string(CARSIM_SOURCE_DIR) + "/docs/components.md");
    std::stringstream docs;
    docs << file.rdbuf();
    // A page that cannot be opened leaves `docs` empty and fails here as a difference.
    EXPECT_TRUE(docs.str() == generated.str())
        << "docs/components.md is not what the registry gives: run `build/carsim components > "
           "docs/components.md` and commit the file";
}

}  // namespace
}  // namespace carsim
