#pragma once
// Stars along a mission's road: picking one up raises the run star count, which the run display shows
// and mirrors into the run key; at the goal zone the keeper stores the larger of the run and the best
// count; the main menu shows the ten bests. Whole counts come out as plain integers ("100"), which the
// mastery rules compare as text.
#include <array>
#include <string>
#include <string_view>

#include "catalogue/keys.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// What serves one mission. The pick-up and run-display classes without a digit serve mission 1 and
// each digit is one less than its mission; the goal-zone keeper carries the mission number itself.
struct StarRow {
    int mission;
    std::string_view pickupClass;
    std::string_view runDisplayClass;
    std::string_view keeperClass;
    std::string_view counterField;
    std::string_view menuLabelField;
    std::string_view runKey;
    std::string_view bestKey;
    std::string_view runField;  // the text fields are named after their keys
    std::string_view bestField;
};

inline constexpr std::array<StarRow, 10> kStarRows = {{
    {1, "rotationofstar", "starearning", "missionwinstars1", "starcollectionofmissionvar1", "starcounter1",
     keys::runStars[0], keys::bestStars[0], "starcollectionofmission1", "starcollectionofmissionold1"},
    {2, "rotationofstar1", "starearning1", "missionwinstars2", "starcollectionofmissionvar2", "starcounter2",
     keys::runStars[1], keys::bestStars[1], "starcollectionofmission2", "starcollectionofmissionold2"},
    {3, "rotationofstar2", "starearning2", "missionwinstars3", "starcollectionofmissionvar3", "starcounter3",
     keys::runStars[2], keys::bestStars[2], "starcollectionofmission3", "starcollectionofmissionold3"},
    {4, "rotationofstar3", "starearning3", "missionwinstars4", "starcollectionofmissionvar4", "starcounter4",
     keys::runStars[3], keys::bestStars[3], "starcollectionofmission4", "starcollectionofmissionold4"},
    {5, "rotationofstar4", "starearning4", "missionwinstars5", "starcollectionofmissionvar5", "starcounter5",
     keys::runStars[4], keys::bestStars[4], "starcollectionofmission5", "starcollectionofmissionold5"},
    {6, "rotationofstar5", "starearning5", "missionwinstars6", "starcollectionofmissionvar6", "starcounter6",
     keys::runStars[5], keys::bestStars[5], "starcollectionofmission6", "starcollectionofmissionold6"},
    {7, "rotationofstar6", "starearning6", "missionwinstars7", "starcollectionofmissionvar7", "starcounter7",
     keys::runStars[6], keys::bestStars[6], "starcollectionofmission7", "starcollectionofmissionold7"},
    {8, "rotationofstar7", "starearning7", "missionwinstars8", "starcollectionofmissionvar8", "starcounter8",
     keys::runStars[7], keys::bestStars[7], "starcollectionofmission8", "starcollectionofmissionold8"},
    {9, "rotationofstar8", "starearning8", "missionwinstars9", "starcollectionofmissionvar9", "starcounter9",
     keys::runStars[8], keys::bestStars[8], "starcollectionofmission9", "starcollectionofmissionold9"},
    {10, "rotationofstar9", "starearning9", "missionwinstars10", "starcollectionofmissionvar10",
     "starcounter10", keys::runStars[9], keys::bestStars[9], "starcollectionofmission10",
     "starcollectionofmissionold10"},
}};

// collectingstarnumbering: the run star counters of a mission scene, from 0 at load; a scene uses
// only its own mission's counter.
class StarCounter final : public Component {
public:
    static void describe(Schema<StarCounter>& s) {
        for (const StarRow& row : kStarRows)
            s.field(std::string(row.counterField),
                    [i = row.mission - 1](StarCounter& c) -> float& { return c.counters_[i]; });
    }

    void addStar(int mission) { counters_[mission - 1] += 1.0f; }
    float count(int mission) const { return counters_[mission - 1]; }

private:
    std::array<float, 10> counters_{};
};

class StarPickup final : public Component {
public:
    explicit StarPickup(const StarRow& row) : row_(row) {}
    static void describe(Schema<StarPickup>& s) {
        s.field("starobjcet", &StarPickup::starobjcet);
        s.field("soundofcoin", &StarPickup::soundofcoin);
        s.field("collectingstarnumbering", &StarPickup::collectingstarnumbering);
        s.field("_rotationSpeed", &StarPickup::_rotationSpeed);
    }

    void onTick() override;
    void onZoneEnter(const SceneObject& other) override;

private:
    const StarRow& row_;
    SceneObject starobjcet;
    SceneObject soundofcoin;  // turning it on plays the coin sound
    ComponentRef<StarCounter> collectingstarnumbering;
    float _rotationSpeed = 60;  // degrees per second
};

class StarRunDisplay final : public Component {
public:
    explicit StarRunDisplay(const StarRow& row) : row_(row) {}
    static void describe(Schema<StarRunDisplay>& s, const StarRow& row) {
        s.field("starcounter", &StarRunDisplay::starcounter);
        s.field("startext", &StarRunDisplay::startext);
        s.field(std::string(row.runField), &StarRunDisplay::runText_);
        s.field("collectingstarnumbering", &StarRunDisplay::collectingstarnumbering);
    }

    void onTick() override;

private:
    const StarRow& row_;
    TextLabel starcounter;
    SceneObject startext;
    std::string runText_;
    ComponentRef<StarCounter> collectingstarnumbering;
};

class BestStarKeeper final : public Component {
public:
    explicit BestStarKeeper(const StarRow& row) : row_(row) {}
    static void describe(Schema<BestStarKeeper>& s, const StarRow& row) {
        s.field(std::string(row.runField), &BestStarKeeper::runText_);
        s.field(std::string(row.bestField), &BestStarKeeper::bestText_);
    }

    void onTick() override;
    void onZoneEnter(const SceneObject& other) override;

private:
    const StarRow& row_;
    std::string runText_;
    std::string bestText_;
};

// starscunterofmissionsfirstmenu: the ten best star counts in the main menu, as stored.
class MenuStarDisplay final : public Component {
public:
    static void describe(Schema<MenuStarDisplay>& s) {
        for (const StarRow& row : kStarRows) {
            const size_t i = static_cast<size_t>(row.mission - 1);
            s.field(std::string(row.menuLabelField),
                    [i](MenuStarDisplay& c) -> TextLabel& { return c.starcounters_[i]; });
            s.field(std::string(row.runField),
                    [i](MenuStarDisplay& c) -> std::string& { return c.runTexts_[i]; });
            s.field(std::string(row.bestField),
                    [i](MenuStarDisplay& c) -> std::string& { return c.bestTexts_[i]; });
        }
    }

    void onTick() override;

private:
    std::array<TextLabel, 10> starcounters_;
    std::array<std::string, 10> runTexts_;  // a field of the menu display that nothing uses
    std::array<std::string, 10> bestTexts_;
};

}  // namespace carsim
