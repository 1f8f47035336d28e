#pragma once
// The mission clock counts the mission's time down with game time and, once it is used up, leads to
// the mission's time-up scene. pausetime holds the game still for as long as its object is on.
#include <array>
#include <string_view>

#include "catalogue/scene_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct ClockRow {
    std::string_view className;
    std::string_view timeUpScene;
};

constexpr std::array<ClockRow, kMissionCount> clockRows() {
    std::array<ClockRow, kMissionCount> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {kMissions[i].classes.clock, kMissions[i].scenes.loadingTimeUp};
    return rows;
}

inline constexpr std::array<ClockRow, kMissionCount> kClockRows = clockRows();

class MissionClock final : public Component {
public:
    explicit MissionClock(const ClockRow& row) : row_(row) {}
    static void describe(Schema<MissionClock>& s) {
        s.field("TimeLeft", &MissionClock::timeLeft_);
        s.field("TimerOn", &MissionClock::running_);
        s.field("TimerTxt", &MissionClock::timeLabel_);
    }

    void onBegin() override;
    void onTick() override;
    // What is left of the mission's time: a level's trial reads the clock it starts with.
    float timeLeft() const { return timeLeft_; }

private:
    void showTimeLeft(float seconds);

    const ClockRow& row_;
    float timeLeft_ = 0;  // the scene gives each mission its starting time
    bool running_ = false;
    TextLabel timeLabel_;
};

class PauseTime final : public Component {
public:
    static void describe(Schema<PauseTime>& s) { s.action("unpause", &PauseTime::resume); }

    void onBegin() override;
    void onTick() override;
    void resume();

private:
    float keptStep_ = 0;  // the physics step to resume with, kept when the object first came on
};

}  // namespace carsim
