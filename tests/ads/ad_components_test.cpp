// What the session scripts cannot see of the ad components: which fetched ad a show asks for, and the
// picture the native panel takes. The real engine, the content's settings and ad catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_registry.h"
#include "engine/posix_file_system.h"
#include "session/program.h"
#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

// Built from a macro set at compile time, so the tests do not look for the content relative to the
// folder they are started in.
const std::filesystem::path kContent = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";

// Gives each test its own scratch folder, registry, log and running program. The scene library is
// handed the scratch folder alone, so the scenes a test can open are the ones it writes there
// itself.
class AdComponents : public ::testing::Test {
protected:
    // The registry is filled before the program is built from it, since the scenes name their
    // components by class.
    AdComponents() : library({std::filesystem::path(folder.path())}), log(0, false) {
        registerGame(registry);
        program = std::make_unique<Program>(ProgramSetup{registry,
                                                         library,
                                                         log,
                                                         files,
                                                         folder.path() + "/data",
                                                         folder.path() + "/own",
                                                         loadSettings(kContent),
                                                         {},
                                                         readAdCatalogue(kContent)});
    }
    // The stream is a temporary that closes at the end of its statement, so the whole scene is on
    // disk before the engine is asked to open it.
    void open(std::string_view json) {
        std::ofstream(std::filesystem::path(folder.path()) / "fixture-ads.json") << json;
        engine().openScene("fixture-ads");
    }
    Engine& engine() { return program->engine(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine().runFrame(1.0f / 60.0f);
    }
    // Runs an action by name, as a scene's wiring would name it. The path, class and action must
    // all exist in the open scene, because each lookup's result is used directly.
    void call(std::string_view path, std::string_view className, std::string_view action) {
        ComponentSlot* slot = engine().scene()->find(path)->componentOfClass(className);
        engine().call(*slot, *slot->info->action(action));
    }

    // Members are built in this order and destroyed in reverse: the folder comes first because the
    // library takes its path, and the program comes last so that it goes before the objects it was
    // built from.
    ScratchFolder folder;
    Registry registry;
    SceneLibrary library;
    Log log;
    PosixFileSystem files;
    std::unique_ptr<Program> program;
};

// Which ad the component showed is read off the network afterwards: an ad can be shown once, so
// the one that is refused is the one showad used.
TEST_F(AdComponents, ShowadShowsTheAdOfTheNewestResponseOfTwo) {
    open(R"({"objects": [{"name": "Ads", "label": "", "components": [{"class": "admanager",
        "resultofconnections": "Ads", "resultofconnections2": "Ads"}]}]})");
    frames(1);                            // the start's request: ad-1
    call("Ads", "admanager", "Request");  // ad-2
    frames(2);
    call("Ads", "admanager", "showad");
    frames(2);
    // Asked from outside every handler, the network shows ad-1, which is still unshown, and refuses ad-2.
    std::vector<std::string> answers;
    // The callbacks write into the local list by reference, so it has to outlive the frame run
    // below, by which both answers must have arrived.
    AdNetwork& network = engine().services().ads;
    for (const std::string id : {"ad-1", "ad-2"})
        network.showInterstitial(
            id, [&](const AdModel& ad) { answers.push_back("opened " + ad.responseId); },
            [](const AdModel&) {}, [&](const AdError& error) { answers.push_back(error.message); });
    frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"opened ad-1",
                                                 "the ad of response id \"ad-2\" has been shown already"}));
}

TEST_F(AdComponents, TheNativePanelTakesTheAdsPicture) {
    // Headline, call to action and body share one label, as only the picture is checked here.
    open(
        R"({"objects": [{"name": "Panel", "components": [{"class": "nativebanner", "adImage": "Panel/Picture",
        "adHeadline": "Panel/Text", "adCallToAction": "Panel/Text", "adBody": "Panel/Text"}],
        "children": [{"name": "Picture", "image": ""}, {"name": "Text", "label": ""}]}]})");
    frames(2);
    // Two frames after opening, the picture is still empty, so what appears later comes from the
    // calls of DOBARE.
    EXPECT_EQ(engine().scene()->find("Panel/Picture")->image()->picture(), "");
    call("Panel", "nativebanner", "DOBARE");
    frames(2);
    EXPECT_EQ(engine().scene()->find("Panel/Picture")->image()->picture(), "ads/road-ad.png");
    // A second call must replace the picture already on the panel: road-ad gives way to city-ad.
    call("Panel", "nativebanner", "DOBARE");
    frames(2);
    EXPECT_EQ(engine().scene()->find("Panel/Picture")->image()->picture(), "ads/city-ad.png");
}

TEST_F(AdComponents, AComponentWithoutItsSettingAsksTheNetworkNothing) {
    // The old program is destroyed before the new one is built. Assigning directly would build the
    // second while the first still existed, both on the same data folder.
    program.reset();
    // The settings are empty here, where the fixture's own program loads them from the content.
    program = std::make_unique<Program>(
        ProgramSetup{registry, library, log, files, folder.path() + "/data", folder.path() + "/own", {}, {}});
    open(
        R"({"objects": [{"name": "Ads", "components": [{"class": "connecttoadnetwork"}, {"class": "bannerads"}]}]})");
    call("Ads", "bannerads", "Show");
    frames(2);
    const std::vector<std::string> lines(log.lines().begin(), log.lines().end());
    // The whole log is compared, so any further line, such as one from a request, would fail the
    // test. The failure of onBegin comes first even though Show is called before the test runs a
    // frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"connecttoadnetwork.onBegin failed: missing setting adAppKey",
                                               "bannerads.Show failed: missing setting adZoneId"}));
}

}  // namespace
}  // namespace carsim
