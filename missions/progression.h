#pragma once
// The win scene of mission N stores N as the story progress, in the progress key and in the mode code
// key, unless the mode code as the scene began already names a later mission: replaying an earlier
// mission never takes the progress back.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/missions.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

inline constexpr MissionColumn kMissionNumbers = column([](const Mission& m) { return m.number; });

// The numbers of the missions after `mission`, as text.
constexpr std::span<const std::string_view> missionsAfter(int mission) {
    return std::span(kMissionNumbers).subspan(static_cast<size_t>(mission));
}

struct SaveWinRow {
    std::string_view className;
    std::string_view missionNumber;  // written to both keys
    std::span<const std::string_view> stopCodes;
    bool setsResolution;     // the win scene of mission 5 also puts the screen at 1280 × 720, full screen
    bool writesOnceAtBegin;  // the last mission has nothing after it to protect
};

inline constexpr std::array<SaveWinRow, 10> kSaveWinRows = {{
    {"savewin1", "1", missionsAfter(1), false, false},
    {"savewin2", "2", missionsAfter(2), false, false},
    {"savewin3", "3", missionsAfter(3), false, false},
    {"savewin4", "4", missionsAfter(4), false, false},
    {"savewin5", "5", missionsAfter(5), true, false},
    {"savewin6", "6", missionsAfter(6), false, false},
    {"savewin7", "7", missionsAfter(7), false, false},
    {"savewin8", "8", missionsAfter(8), false, false},
    {"savewin9", "9", missionsAfter(9), false, false},
    {"savewin10", "10", missionsAfter(10), false, true},
}};

class SaveWin final : public Component {
public:
    explicit SaveWin(const SaveWinRow& row) : row_(row) {}
    static void describe(Schema<SaveWin>& s) {
        s.field("stuff", &SaveWin::modeCode_);
        s.field("keepinmind", &SaveWin::storyProgress_);
    }

    void onBegin() override;
    void onTick() override;

private:
    void saveProgress();

    const SaveWinRow& row_;
    std::string modeCode_;  // the mode code as the scene began, then the value written
    std::string storyProgress_;
};

}  // namespace carsim
