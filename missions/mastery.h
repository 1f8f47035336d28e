#pragma once
// A mission is mastered when its best star count is exactly "100". The parts panel of the main menu
// (missionsfullchecker) shows a fit button for each mastered mission whose part is not fitted and a
// remove button for each fitted part; the buttons write the part flags. Missions 2 and 7 share the
// spoiler flag and missions 5 and 10 the nitro flag, so fitting the other one of a pair swaps the part.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/missions.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct RewardRow {
    int mission;
    int flagKey;  // the number that ends the flag key: a pair's second mission uses its first's
    std::string_view fittedValue;
    std::string_view fitAction;
    std::string_view removeAction;  // writes "0", whichever part of a pair the flag holds
    std::string_view fitButtonField;
    std::string_view removeButtonField;
};

inline constexpr std::array<RewardRow, 10> kRewardRows = {{
    {1, 1, "1", "missionfullbutton1", "missionfullbutton1undo", "missionfull1b", "missionfull1bu"},
    {2, 2, "1", "missionfullbutton2", "missionfullbutton2undo", "missionfull2b", "missionfull2bu"},
    {3, 3, "1", "missionfullbutton3", "missionfullbutton3undo", "missionfull3b", "missionfull3bu"},
    {4, 4, "1", "missionfullbutton4", "missionfullbutton4undo", "missionfull4b", "missionfull4bu"},
    {5, 5, "1", "missionfullbutton5", "missionfullbutton5undo", "missionfull5b", "missionfull5bu"},
    {6, 6, "1", "missionfullbutton6", "missionfullbutton6undo", "missionfull6b", "missionfull6bu"},
    {7, 2, "2", "missionfullbutton7", "missionfullbutton7undo", "missionfull7b", "missionfull7bu"},
    {8, 8, "1", "missionfullbutton8", "missionfullbutton8undo", "missionfull8b", "missionfull8bu"},
    {9, 9, "1", "missionfullbutton9", "missionfullbutton9undo", "missionfull9b", "missionfull9bu"},
    {10, 5, "2", "missionfullbutton10", "missionfullbutton10undo", "missionfull10b", "missionfull10bu"},
}};

// A reward owns the flag key that carries its mission's number; the second reward of a pair uses the
// key of the first, so the panel reads only the owned flags.
constexpr bool ownsFlag(const RewardRow& reward) {
    return reward.flagKey == reward.mission;
}

enum class Turn { Off, On, Keep };

// Single rule (a mission whose flag no other mission shares). A case without a best matches any best.
struct SingleCase {
    std::string_view flag;
    std::optional<std::string_view> best;
    Turn fit, remove;
};

inline constexpr std::array<SingleCase, 3> kSingleRule = {{
    {"1", std::nullopt, Turn::Off, Turn::On},
    {"0", "0", Turn::Off, Turn::Off},
    {"0", "100", Turn::On, Turn::Off},
}};

// Pair rule (missions a and b sharing a's flag); the first case that matches applies.
struct PairCase {
    std::string_view flag, bestA, bestB;
    Turn fitA, removeA, fitB, removeB;
};

inline constexpr std::array<PairCase, 8> kPairRule = {{
    {"0", "0", "0", Turn::Off, Turn::Off, Turn::Off, Turn::Off},
    {"0", "100", "100", Turn::On, Turn::Off, Turn::On, Turn::Off},
    {"0", "100", "0", Turn::On, Turn::Off, Turn::Off, Turn::Off},
    {"0", "0", "100", Turn::Off, Turn::Off, Turn::On, Turn::Off},
    {"2", "0", "100", Turn::Keep, Turn::Off, Turn::Off, Turn::On},
    {"2", "100", "100", Turn::On, Turn::Off, Turn::Off, Turn::On},
    {"1", "100", "100", Turn::Off, Turn::On, Turn::On, Turn::Off},
    {"1", "100", "0", Turn::Off, Turn::On, Turn::Off, Turn::Off},
}};

class MissionsFullChecker final : public Component {
public:
    static void describe(Schema<MissionsFullChecker>& s);

    void onBegin() override;
    void onTick() override;

private:
    void readKeys();
    bool anyMastered() const;
    void applyRule(const RewardRow& owner);
    void applySingle(int mission);
    void applyPair(int a, int b);
    void fit(const RewardRow& reward);
    void remove(const RewardRow& reward);
    const std::string& best(int mission) const { return bestStars_[mission - 1]; }
    const std::string& flagOf(int mission) const { return partFlags_[kRewardRows[mission - 1].flagKey - 1]; }

    std::array<std::string, kMissionCount> bestStars_;  // the best counts last read
    std::array<std::string, kMissionCount> partFlags_;  // by flag key; 7 and 10 stay unused
    SceneObject noMasteryInfo_;                         // shown while nothing is mastered
    std::array<SceneObject, kMissionCount> fitButtons_;
    std::array<SceneObject, kMissionCount> removeButtons_;
    SceneObject partsPanelButton_;  // shown once anything is mastered, decided when the scene begins
};

}  // namespace carsim
