#pragma once
// What a win screen tells of the run just won: its time, from the mission's run-time key, and the car
// part the mission gives once it is mastered (its best star count exactly "100"), shown from then on.
#include <array>
#include <string_view>

#include "catalogue/keys.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct WonRunRow {
    std::string_view className;
    size_t mission;  // from 0
};

inline constexpr std::array<WonRunRow, kMissionCount> kWonRunRows = {{
    {"wonrun1", 0},
    {"wonrun2", 1},
    {"wonrun3", 2},
    {"wonrun4", 3},
    {"wonrun5", 4},
    {"wonrun6", 5},
    {"wonrun7", 6},
    {"wonrun8", 7},
    {"wonrun9", 8},
    {"wonrun10", 9},
}};

class WonRun final : public Component {
public:
    explicit WonRun(const WonRunRow& row) : row_(row) {}
    static void describe(Schema<WonRun>& s) {
        s.field("time", &WonRun::time_);
        s.field("part", &WonRun::part_);
    }

    // A missing key stops the handler there: the authored label and part stay as they are.
    void onBegin() override;

private:
    const WonRunRow& row_;
    TextLabel time_;
    SceneObject part_;
};

}  // namespace carsim
