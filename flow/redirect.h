#pragma once
// A redirect scene stands between the end of a run and its screen: its one component switches to the
// screen as soon as it begins. One class for the thirty redirects and the forward from mission 1's
// time-up screen; their rows name the target.
#include <array>
#include <string_view>

#include "catalogue/scene_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct RedirectRow {
    std::string_view name;
    std::string_view target;
};

// Each mission's three redirects, named as the scenes that hold them but the time-up one; then the
// forward of mission 1's time-up screen.
constexpr std::array<RedirectRow, 3 * kMissionCount + 1> redirects() {
    std::array<RedirectRow, 3 * kMissionCount + 1> rows{};
    for (size_t i = 0; i < kMissionCount; ++i) {
        const Mission& m = kMissions[i];
        rows[i] = {m.scenes.loadingWaterLoss, m.scenes.waterLoss};
        rows[kMissionCount + i] = {m.classes.timeUpRedirect, m.scenes.timeUp};
        rows[2 * kMissionCount + i] = {m.scenes.loadingWin, m.scenes.win};
    }
    rows.back() = {"missionlosstimeup1", scenes::mission1TimeUpLoss};
    return rows;
}

inline constexpr auto kRedirects = redirects();

class Redirect final : public Component {
public:
    explicit Redirect(const RedirectRow& row) : row_(row) {}

    void onBegin() override { scenes().switchTo(row_.target); }

private:
    const RedirectRow& row_;
};

}  // namespace carsim
