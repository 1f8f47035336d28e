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

inline constexpr std::array<RedirectRow, 31> kRedirects = {{
    {"loadingmissionab1", scenes::waterLoss[0]},         {"loadingmissionab2", scenes::waterLoss[1]},
    {"loadingmissionab3", scenes::waterLoss[2]},         {"loadingmissionab4", scenes::waterLoss[3]},
    {"loadingmissionab5", scenes::waterLoss[4]},         {"loadingmissionab6", scenes::waterLoss[5]},
    {"loadingmissionab7", scenes::waterLoss[6]},         {"loadingmissionab8", scenes::waterLoss[7]},
    {"loadingmissionab9", scenes::waterLoss[8]},         {"loadingmissionab10", scenes::waterLoss[9]},
    {"loadingmissiontimeup1", scenes::missionTimeUp[0]}, {"loadingmissiontimeup2", scenes::missionTimeUp[1]},
    {"loadingmissiontimeup3", scenes::missionTimeUp[2]}, {"loadingmissiontimeup4", scenes::missionTimeUp[3]},
    {"loadingmissiontimeup5", scenes::missionTimeUp[4]}, {"loadingmissiontimeup6", scenes::missionTimeUp[5]},
    {"loadingmissiontimeup7", scenes::missionTimeUp[6]}, {"loadingmissiontimeup8", scenes::missionTimeUp[7]},
    {"loadingmissiontimeup9", scenes::missionTimeUp[8]}, {"loadingmissiontimeup10", scenes::missionTimeUp[9]},
    {"loadingmissionwin1", scenes::missionWin[0]},       {"loadingmissionwin2", scenes::missionWin[1]},
    {"loadingmissionwin3", scenes::missionWin[2]},       {"loadingmissionwin4", scenes::missionWin[3]},
    {"loadingmissionwin5", scenes::missionWin[4]},       {"loadingmissionwin6", scenes::missionWin[5]},
    {"loadingmissionwin7", scenes::missionWin[6]},       {"loadingmissionwin8", scenes::missionWin[7]},
    {"loadingmissionwin9", scenes::missionWin[8]},       {"loadingmissionwin10", scenes::missionWin[9]},
    {"missionlosstimeup1", scenes::mission1TimeUpLoss},
}};

class Redirect final : public Component {
public:
    explicit Redirect(const RedirectRow& row) : row_(row) {}

    void onBegin() override { scenes().switchTo(row_.target); }

private:
    const RedirectRow& row_;
};

}  // namespace carsim
