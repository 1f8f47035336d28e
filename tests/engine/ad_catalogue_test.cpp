// The ad catalogue is read whole and checked: every fault names the file, the ad and the field.
#include "engine/ad_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

const std::filesystem::path kContent = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";

TEST(AdCatalogue, TheContentServesAdsWhosePicturesAreThere) {
    // A fault in the game's own ads.json throws here and fails the test before any count is looked
    // at.
    const AdCatalogue catalogue = readAdCatalogue(kContent);
    ASSERT_GE(catalogue.size(), 2u) << "native requests take the ads in turn: two show that they do";
    for (const CatalogueAd& ad : catalogue)
        EXPECT_TRUE(std::filesystem::is_regular_file(kContent / ad.landscapeImage));
}

// A missing ads.json is no fault and gives an empty catalogue, whereas a file that is there but
// malformed throws.
TEST(AdCatalogue, AFolderWithoutOneServesNoAds) {
    const ScratchFolder folder;
    EXPECT_TRUE(readAdCatalogue(folder.path()).empty());
}

// The entry is put between the brackets of the ads list in every case, so the plain string of the
// last row gives {"ads": ["an ad"]}. The message is the start of the expected text after the
// file's path, and what only labels a failed case.
struct FaultCase {
    const char* what;
    const char* entry;  // the one ad of the file, or the whole file when it holds no "{"
    const char* message;
};

// Ads are counted from 0, so the single ad is ads/0. The row with titel also lacks every required
// field, which pins that an unknown field is reported before a missing one. The link row stops
// after "link: " and leaves the wording of the reason open.
const FaultCase kFaults[] = {
    {"a missing field",
     R"({"title": "t", "callToAction": "c", "description": "d", "link": "https://a.example"})",
     "ads/0: landscapeImage: missing"},
    {"an unknown field", R"({"titel": "t"})", "ads/0: unknown field titel"},
    {"a number for a text",
     R"({"title": 3, "callToAction": "c", "description": "d", "landscapeImage": "ad.png", "link": "https://a.example"})",
     "ads/0: title: must be a text"},
    {"an empty text",
     R"({"title": "", "callToAction": "c", "description": "d", "landscapeImage": "ad.png", "link": "https://a.example"})",
     "ads/0: title: must not be empty"},
    {"a picture outside content/",
     R"({"title": "t", "callToAction": "c", "description": "d", "landscapeImage": "../ad.png", "link": "https://a.example"})",
     "ads/0: landscapeImage: must name a file inside content/ (a relative path without \"..\")"},
    {"a picture that is not there",
     R"({"title": "t", "callToAction": "c", "description": "d", "landscapeImage": "gone.png", "link": "https://a.example"})",
     "ads/0: landscapeImage: no such file in content/"},
    {"a link that may not open",
     R"({"title": "t", "callToAction": "c", "description": "d", "landscapeImage": "ad.png", "link": "file:///etc/passwd"})",
     "ads/0: link: "},
    {"an ad that is no object", R"("an ad")", "ads/0: must be an object"},
};

TEST(AdCatalogue, RefusesEachFaultNamingTheAdAndTheField) {
    for (const FaultCase& c : kFaults) {
        const ScratchFolder folder;
        // The rows that name ad.png need it to exist, or the missing picture could be reported in
        // place of their own fault; gone.png is never written. Each stream is a temporary that
        // closes at the end of its statement, so both files are complete before they are read.
        std::ofstream(std::filesystem::path(folder.path()) / "ad.png") << "picture";
        std::ofstream(std::filesystem::path(folder.path()) / "ads.json") << R"({"ads": [)" << c.entry << "]}";
        const std::string where = (std::filesystem::path(folder.path()) / "ads.json").string() + ": ";
        try {
            readAdCatalogue(folder.path());
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(where + c.message)) << c.what << ": " << e.what();
        }
    }
}

TEST(AdCatalogue, RefusesAFileOfAnotherShape) {
    // In turn: a list at the top, ads as an object instead of a list, a key beside ads, and text
    // cut off in the middle. The last shows that broken JSON must also arrive as a
    // std::runtime_error.
    for (const char* text : {R"([])", R"({"ads": {}})", R"({"ads": [], "more": 1})", R"({"ads": [)"}) {
        const ScratchFolder folder;
        std::ofstream(std::filesystem::path(folder.path()) / "ads.json") << text;
        EXPECT_THROW(readAdCatalogue(folder.path()), std::runtime_error) << text;
    }
}

}  // namespace
}  // namespace carsim
