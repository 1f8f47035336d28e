#pragma once
// The car selectors turn on the authored object of the chosen car and turn the others off; the
// choice is the car key in "/CARSELECTED.txt". One class for the four selectors; their rows say which
// cars they know, which objects they hold, when they apply the key and what else they do.
#include <array>
#include <string>
#include <string_view>

#include "garage/cars.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

enum class ApplyMoment { everyFrame, atCreate, onUpdater };

struct SelectorRow {
    std::string_view className;
    size_t cars;    // the first `cars` rows of the catalogue
    bool specials;  // holds the special variants, and so knows their keys
    bool infos;     // holds the information objects beside the plain cars
    bool selects;   // offers a select action per key it knows
    ApplyMoment applies;
    bool logsKey;          // logs the key it read
    bool liftsAudioPause;  // clears the global audio pause before it reads
};

inline constexpr std::array<SelectorRow, 4> kSelectorRows = {{
    {"CARSELECTORNewversion", kCars.size(), true, true, true, ApplyMoment::everyFrame, false, false},
    {"CARSELECTORingameNewversion", kCars.size(), true, true, true, ApplyMoment::atCreate, false, false},
    {"CARSELECTOR", kFirstTenCars, false, true, true, ApplyMoment::onUpdater, true, false},
    {"firstpanelexclusive", kFirstTenCars, false, false, false, ApplyMoment::everyFrame, true, true},
}};

class CarSelector final : public Component {
public:
    explicit CarSelector(const SelectorRow& row) : row_(row) {}
    static void describe(Schema<CarSelector>& s, const SelectorRow& row);

    void onCreate() override;
    void onTick() override;
    void applyKey();

private:
    using Objects = std::array<SceneObject, kCars.size()>;  // in catalogue order

    void select(std::string_view key);
    // Shows the car of catalogue row `index`, plain or special, and hides every other one it holds.
    void show(size_t index, bool special) const;

    const SelectorRow& row_;
    std::string selectedCar_;
    Objects cars_;
    Objects infos_;
    Objects specials_;
};

// defaultcarchecker: gives a fresh install its first car.
class DefaultCar final : public Component {
public:
    static void describe(Schema<DefaultCar>& s) { s.field("CARSELECTED", &DefaultCar::selectedCar_); }
    void onTick() override;

private:
    std::string selectedCar_;
};

}  // namespace carsim
