#pragma once
// The ads that the local ad network serves: content/ads.json, read and checked as a whole.
#include <filesystem>
#include <string>
#include <vector>

namespace carsim {

struct CatalogueAd {
    std::string title;  // the texts in logical order, as a real network sends them
    std::string callToAction;
    std::string description;
    std::string landscapeImage;  // a picture file in content/
    std::string link;            // the page that a click on the ad opens
};

using AdCatalogue = std::vector<CatalogueAd>;

// A content folder without ads.json serves no native ads. A fault of the file is an error that names
// the file, the ad and the field; so is a picture that is not a file of the content folder.
AdCatalogue readAdCatalogue(const std::filesystem::path& contentFolder);

}  // namespace carsim
