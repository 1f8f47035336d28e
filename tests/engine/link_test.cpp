// Every link the game asks to open passes one check in the engine: only web pages and the app store.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The link goes into the JSON unescaped, so a backslash in it is read by the JSON parser as an
// escape: the case written \\n in C++ puts \n in the scene text and reaches the engine as a real
// line break. A bare quote would end the string early.
std::string sceneOpening(const std::string& link) {
    return R"({"objects": [{"name": "L", "components": [{"class": "Actor", "Link": ")" + link + R"("}]}]})";
}

TEST(LinkCheck, WebAndStoreLinksOpen) {
    // The upper-case link must pass and come out unchanged: the scheme is matched without regard
    // to case, and the link is handed on as written.
    for (const std::string link : {"https://carsim.example", "http://blog.carsim.example/page/privacy-policy",
                                   "myket://details?id=[ir.example.rolu]", "HTTPS://CARSIM.EXAMPLE"}) {
        TestWorld world;
        world.addScene("links", sceneOpening(link));
        world.open("links");
        world.call("L", "Actor", "openLink");
        world.frames(1);
        EXPECT_EQ(world.engine().lastOpenedLink(), link);
    }
}

TEST(LinkCheck, AnyOtherLinkFailsTheActionAndOpensNothing) {
    // The javascript reason needs the x delimiter, since its text holds )" and would otherwise end
    // the raw string.
    const struct {
        const char* link;
        const char* reason;
    } cases[] = {
        {"file:///etc/passwd", R"("file:///etc/passwd" is not an http, https or myket link)"},
        {"javascript:alert(1)", R"x("javascript:alert(1)" is not an http, https or myket link)x"},
        {"/etc/passwd", R"("/etc/passwd" is not an http, https or myket link)"},
        {"https:", R"("https:" is not an http, https or myket link)"},
        {"", R"("" is not an http, https or myket link)"},
        {"https://carsim.example --new-window", "a link cannot hold spaces or control characters"},
        {"https://carsim.example\\n--new-window", "a link cannot hold spaces or control characters"},
        // No-break space, line separator, next line: spaces and controls beyond ASCII.
        {"https://carsim.example\xC2\xA0--new-window", "a link cannot hold spaces or control characters"},
        {"https://carsim.example\xE2\x80\xA8--new-window", "a link cannot hold spaces or control characters"},
        {"https://carsim.example\xC2\x85--new-window", "a link cannot hold spaces or control characters"},
    };
    for (const auto& c : cases) {
        // A new world per case, so neither a log line nor an opened link from an earlier case can
        // satisfy the checks.
        TestWorld world;
        world.addScene("links", sceneOpening(c.link));
        world.open("links");
        world.call("L", "Actor", "openLink");
        world.frames(1);
        EXPECT_TRUE(world.logged(std::string("Actor.openLink failed: cannot open link: ") + c.reason))
            << c.link;
        EXPECT_FALSE(world.engine().lastOpenedLink()) << c.link;
    }
}

}  // namespace
}  // namespace carsim
