// The ad network stand-in on its own: when and in which order it answers, and what it answers.
#include "engine/local_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"

namespace carsim {
namespace {

// A network on a frame counter of the test's; every answer is recorded as "HANDLER: what it gave".
class NetworkTest : public ::testing::Test {
protected:
    // The network reads the fixture's frame counter itself, not a copy of its value: raising frame
    // is how a test makes time pass. Answers go out through runner() and clicked links end up in
    // opened.
    NetworkTest()
        : network({{"title one", "act one", "body one", "ads/one.png", "https://ads.example.com/one"},
                   {"title two", "act two", "body two", "ads/two.png", "https://ads.example.com/two"}},
                  {frame, [this] { return runner(); },
                   [this](const std::string& link) { opened.push_back(link); }}) {}

    // callerGone is read when an answer falls due, not when the runner is made, so a test can drop
    // answers to calls already made. A dropped answer leaves no trace in handlers either. The
    // handler's name is noted before the answer runs, so the names stand in the order of the
    // answers.
    LocalAdNetwork::AnswerRunner runner() {
        return [this](std::string_view handler, const std::function<void()>& answer) {
            if (callerGone) return;  // as the engine drops the answers due to an ended scene
            handlers.emplace_back(handler);
            answer();
        };
    }
    // One frame's input step.
    void nextFrame() {
        // The counter rises before the answers run, so a call with a wait of 1 is answered by the
        // next nextFrame().
        ++frame;
        network.answerDue();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) nextFrame();
    }
    std::function<void(const AdModel&)> record(std::string what) {
        return [this, what](const AdModel& model) { answers.push_back(what + " " + model.responseId); };
    }
    std::function<void(const AdError&)> recordError(std::string what) {
        // A colon marks a failure, a plain space a success, so one list can hold both and keep
        // their order.
        return [this, what](const AdError& error) { answers.push_back(what + ": " + error.message); };
    }
    void requestNative(const std::string& what) {
        network.requestNativeBanner("zone", nullptr, record(what), recordError(what));
    }
    void showNative(const std::string& id) {
        network.showNativeBanner(
            id, [this](const NativeBannerAd& ad) { answers.push_back("shown " + ad.title); },
            recordError("show"));
    }

    // Members are built in this order and destroyed in reverse: network comes last, so the counter
    // and lists it works on exist before it and outlive it.
    long long frame = 10;
    std::vector<std::string> answers;
    bool callerGone = false;
    std::vector<std::string> handlers;
    std::vector<std::string> opened;
    LocalAdNetwork network;
};

TEST_F(NetworkTest, AnswersInTheInputStepOfTheFramesThFrameAfterTheCall) {
    // Called in frame 10 with a wait of 3, the answer is due in frame 13: nothing comes in 10, 11
    // or 12.
    network.setAnswers({true, 3});
    network.requestInterstitial("zone", record("fetched"), recordError("request"));
    network.answerDue();  // never during the frame of the call
    frames(2);
    EXPECT_TRUE(answers.empty());
    nextFrame();
    EXPECT_EQ(answers, std::vector<std::string>{"fetched ad-1"});
    EXPECT_EQ(handlers, std::vector<std::string>{"onResponse"});
}

TEST_F(NetworkTest, AnswersComeInTheOrderOfTheCallsEachInItsOwnFrame) {
    // All three calls are made in frame 10: the failing one is due in 11, the other two in 12, in
    // call order. The failure uses up no response id, so the ids run ad-1, ad-2.
    network.setAnswers({true, 2});
    requestNative("slow");
    network.setAnswers({false, 1});  // the answers in force at each call count, not those at the answer
    requestNative("failing");
    network.setAnswers({true, 2});
    requestNative("second");
    nextFrame();
    EXPECT_EQ(answers, std::vector<std::string>{"failing: the ad network cannot be reached"});
    nextFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{"failing: the ad network cannot be reached", "slow ad-1",
                                                 "second ad-2"}));
}

// A native ad's response id reaches its keeper even when the caller's answers are dropped; nothing
// else of the answer does, and a failure keeps nothing.
TEST_F(NetworkTest, ANativeResponseIdIsKeptWhenTheCallerIsGone) {
    std::vector<std::string> kept;
    const auto keep = [&kept](const std::string& id) { kept.push_back(id); };
    network.requestNativeBanner("zone", keep, record("native"), recordError("native"));
    // Set after the request, so the call stands and its answer is dropped when due; the id still
    // reaches keep.
    callerGone = true;
    nextFrame();
    network.setAnswers({false, 1});
    network.requestNativeBanner("zone", keep, record("native"), recordError("native"));
    // The caller is back, so the failure is heard: the request was answered, and kept still did
    // not grow.
    callerGone = false;
    nextFrame();
    EXPECT_EQ(kept, std::vector<std::string>{"ad-1"});
    EXPECT_EQ(answers, std::vector<std::string>{"native: the ad network cannot be reached"});
}

TEST_F(NetworkTest, ACallMadeByAnAnswerIsAnsweredInALaterFrame) {
    // The first answer, in frame 11, makes a new request inside answerDue(). That one is due in
    // frame 12 and must not run in the same pass. It gets ad-2, as the first request took ad-1
    // without recording it.
    network.requestNativeBanner(
        "zone", nullptr, [this](const AdModel&) { requestNative("again"); }, recordError("first"));
    nextFrame();
    EXPECT_TRUE(answers.empty());
    nextFrame();
    EXPECT_EQ(answers, std::vector<std::string>{"again ad-2"});
}

TEST_F(NetworkTest, AShowOfAnAdNeverFetchedFailsEvenWhenAnswersSucceed) {
    network.showInterstitial("", record("opened"), record("closed"), recordError("interstitial"));
    showNative("");
    showNative("ad-9");
    requestNative("native");
    nextFrame();
    // ad-1 has been fetched by now, but as a native ad; knowing the id is not enough, its kind
    // must match.
    network.showInterstitial("ad-1", record("opened"), record("closed"), recordError("interstitial"));
    nextFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{
                           "interstitial: no ad was fetched for response id \"\"",
                           "show: no ad was fetched for response id \"\"",
                           "show: no ad was fetched for response id \"ad-9\"", "native ad-1",
                           "interstitial: no ad was fetched for response id \"ad-1\"",  // a native one
                       }));
}

TEST_F(NetworkTest, AnInterstitialOpensOnceAndClosesAsManyFramesLaterAsItTookToOpen) {
    network.requestInterstitial("zone", record("fetched"), recordError("request"));
    nextFrame();
    // Shown in frame 11 with a wait of 2, the ad opens in 13 and closes in 15. Frame 14, checked
    // below, brings nothing.
    network.setAnswers({true, 2});
    network.showInterstitial("ad-1", record("opened"), record("closed"), recordError("first show"));
    // Made before the first show has opened, and still refused: this call fails in frame 13, right
    // after the first is answered.
    network.showInterstitial("ad-1", record("opened"), record("closed"), recordError("second show"));
    frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{
                           "fetched ad-1", "opened ad-1",
                           "second show: the ad of response id \"ad-1\" has been shown already"}));
    nextFrame();
    EXPECT_EQ(answers.size(), 3u);
    nextFrame();
    EXPECT_EQ(answers.back(), "closed ad-1");
    EXPECT_EQ(handlers, (std::vector<std::string>{"onResponse", "onOpened", "onError", "onClosed"}));
}

// A viewer that keeps every ad it is shown open until the test closes it.
struct HeldViewer final : AdViewer {
    // ad is null when the catalogue has no entry to give, so it is tested before its title is
    // read. The callback is kept at the same index as its text in shown, so a test can close a
    // chosen ad.
    void showInterstitial(const std::string& responseId, const CatalogueAd* ad,
                          std::function<void()> closed) override {
        shown.push_back(responseId + (ad ? " " + ad->title : " without an ad"));
        close.push_back(std::move(closed));
    }
    std::vector<std::string> shown;
    std::vector<std::function<void()>> close;
};

// With a viewer, the ad stays open for as long as the player keeps it, however many frames that is;
// the close is answered in the next input step. The interstitials take the catalogue's ads in turn.
TEST_F(NetworkTest, WithAViewerAnInterstitialClosesWhenThePlayerClosesIt) {
    HeldViewer viewer;
    network.setViewer(&viewer);
    network.requestInterstitial("zone", record("fetched"), recordError("request"));
    network.requestInterstitial("zone", record("fetched"), recordError("request"));
    nextFrame();
    network.showInterstitial("ad-1", record("opened"), record("closed"), recordError("show"));
    network.showInterstitial("ad-2", record("opened"), record("closed"), recordError("show"));
    frames(50);
    EXPECT_EQ(viewer.shown, (std::vector<std::string>{"ad-1 title one", "ad-2 title two"}));
    EXPECT_EQ(answers.back(), "opened ad-2");
    // Closed in the reverse order of opening, so each callback must belong to its own ad. Calling
    // it just queues the answer, which the next input step gives.
    viewer.close[1]();
    EXPECT_EQ(answers.back(), "opened ad-2") << "answered during the close";
    nextFrame();
    EXPECT_EQ(answers.back(), "closed ad-2");
    viewer.close[0]();
    nextFrame();
    EXPECT_EQ(answers.back(), "closed ad-1");

    // A network of its own over the same frame counter. nextFrame() steps only the fixture's
    // network, so here the counter and answerDue() are moved by hand. Its ids start again at ad-1.
    LocalAdNetwork empty({}, {frame, [this] { return runner(); }, {}});
    empty.setViewer(&viewer);
    empty.requestInterstitial("zone", record("fetched"), recordError("request"));
    ++frame;
    empty.answerDue();
    empty.showInterstitial("ad-1", record("opened"), record("closed"), recordError("show"));
    ++frame;
    empty.answerDue();
    EXPECT_EQ(viewer.shown.back(), "ad-1 without an ad");
}

TEST_F(NetworkTest, ANativeAdShowsAgainAndRequestsTakeTheCataloguesAdsInTurn) {
    // Three requests over two catalogue entries: ad-3 wraps round to title one, the same entry as
    // ad-1.
    requestNative("first");
    requestNative("second");
    requestNative("third");
    nextFrame();
    showNative("ad-1");
    showNative("ad-2");
    showNative("ad-3");
    showNative("ad-1");
    network.setAnswers({false, 1});
    showNative("ad-1");
    nextFrame();
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 3, answers.end()),
              (std::vector<std::string>{"shown title one", "shown title two", "shown title one",
                                        "shown title one", "show: the ad network cannot be reached"}));
}

TEST_F(NetworkTest, AnEmptyCatalogueServesNoNativeAd) {
    LocalAdNetwork empty({}, {frame, [this] { return runner(); }, {}});
    empty.requestNativeBanner("zone", nullptr, record("native"), recordError("native"));
    empty.requestInterstitial("zone", record("interstitial"), recordError("interstitial"));
    ++frame;
    empty.answerDue();
    // The first "zone" is the message's word, the second the name passed in. The failed native
    // request takes no id, so the interstitial gets ad-1.
    EXPECT_EQ(answers,
              (std::vector<std::string>{"native: no native ad to serve for zone zone", "interstitial ad-1"}));
}

TEST_F(NetworkTest, TheBannerIsOnScreenFromASuccessfulShowAndHidesAndComesBackAtOnce) {
    network.displayBanner();
    EXPECT_FALSE(network.bannerOnScreen()) << "display before any show puts up nothing";
    network.setAnswers({false, 1});
    network.showBanner("zone", 5, 2, record("opened"), recordError("failed"));
    nextFrame();
    network.displayBanner();
    EXPECT_FALSE(network.bannerOnScreen()) << "a failed show puts up nothing either";
    network.setAnswers({true, 2});
    network.showBanner("zone", 5, 2, record("opened"), recordError("failed"));
    nextFrame();
    // The banner goes up with the answer, here two frames after the call, not with the call.
    EXPECT_FALSE(network.bannerOnScreen());
    nextFrame();
    EXPECT_TRUE(network.bannerOnScreen());
    network.setAnswers({false, 1});
    network.hideBanner();  // at once, whatever the answers
    EXPECT_FALSE(network.bannerOnScreen());
    // Needs no answer: the earlier successful show lets the banner come back even while answers
    // are set to fail.
    network.displayBanner();
    EXPECT_TRUE(network.bannerOnScreen());
    network.showBanner("zone", 5, 2, record("opened"), recordError("failed"));
    nextFrame();
    EXPECT_TRUE(network.bannerOnScreen()) << "a failed show leaves the banner as it was";
    EXPECT_EQ(answers, (std::vector<std::string>{"failed: the ad network cannot be reached", "opened ad-1",
                                                 "failed: the ad network cannot be reached"}));
}

TEST_F(NetworkTest, StartUpSucceedsWithAKeyAndNeverEchoesIt) {
    std::vector<std::string> said;
    const auto success = [&](const std::string& text) { said.push_back("ready: " + text); };
    const auto failure = [&](const AdError& error) { said.push_back("failed: " + error.message); };
    // All three answers are due in the same frame and come in call order, so said lines up with
    // the calls. The key appears in neither text, of success or failure.
    network.initialize("secret-key", success, failure);
    network.initialize("", success, failure);
    network.setAnswers({false, 1});
    network.initialize("secret-key", success, failure);
    nextFrame();
    EXPECT_EQ(said, (std::vector<std::string>{"ready: ready", "failed: no application key",
                                              "failed: the ad network cannot be reached"}));
    EXPECT_EQ(handlers, (std::vector<std::string>{"onSuccess", "onFailure", "onFailure"}));
}

TEST_F(NetworkTest, AClickOnAPartOfAShownNativeAdOpensItsPageUntilTheSceneEnds) {
    Node headlineObject("Headline", nullptr, nullptr), elsewhereObject("Elsewhere", nullptr, nullptr);
    SceneObject headline, elsewhere;
    headline.assign(&headlineObject);
    elsewhere.assign(&elsewhereObject);

    requestNative("first");
    requestNative("second");
    nextFrame();
    // Both ads register the same object, in the order of the shows; the later registration
    // replaces the earlier.
    for (const std::string id : {"ad-1", "ad-2"})
        network.showNativeBanner(
            id, [&](const NativeBannerAd& ad) { ad.registerPart(headline); }, recordError("show"));
    nextFrame();
    network.clicked(elsewhere);
    network.clicked(headline);
    EXPECT_EQ(opened, std::vector<std::string>{"https://ads.example.com/two"})
        << "the part shows the later ad";
    network.endScene();
    // endScene() drops the registered parts, so the list stays at the one link.
    network.clicked(headline);
    EXPECT_EQ(opened.size(), 1u);
}

struct AnswersCase {
    std::map<std::string, std::string, std::less<>> settings;
    bool succeed;
    int frames;
    const char* error;  // null when the settings stand
};

TEST(AdAnswersFromSettings, TakeOkOrFailAndAWholeNumberOfFrames) {
    // In the error cases succeed and frames are not read. The rejected values show the rules: ok
    // is matched by case, nothing may follow the digits, 0 is too small, and 99999999999 does not
    // fit a 32-bit int.
    const AnswersCase cases[] = {
        {{}, true, 1, nullptr},
        {{{"adNetworkAnswers", "fail"}, {"adNetworkFrames", "4"}}, false, 4, nullptr},
        {{{"adNetworkAnswers", "OK"}}, true, 1, "setting adNetworkAnswers must be ok or fail, not \"OK\""},
        {{{"adNetworkFrames", "0"}},
         true,
         1,
         "setting adNetworkFrames must be a whole number of 1 or more, not \"0\""},
        {{{"adNetworkFrames", "2x"}},
         true,
         1,
         "setting adNetworkFrames must be a whole number of 1 or more, not \"2x\""},
        {{{"adNetworkFrames", "99999999999"}},
         true,
         1,
         "setting adNetworkFrames must be a whole number of 1 or more, not \"99999999999\""},
    };
    for (const AnswersCase& c : cases) {
        if (c.error) {
            try {
                adAnswersFrom(c.settings);
                ADD_FAILURE() << "accepted: " << c.error;
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            continue;
        }
        const AdAnswers answers = adAnswersFrom(c.settings);
        EXPECT_EQ(answers.succeed, c.succeed);
        EXPECT_EQ(answers.frames, c.frames);
    }
}

}  // namespace
}  // namespace carsim
