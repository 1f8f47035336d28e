#pragma once
// Stars along a mission's road: picking one up raises the run star count, which the run display shows
// and mirrors into the run key; at the goal zone the keeper stores the larger of the run and the best
// count; the main menu shows the ten bests. Whole counts come out as plain integers ("100"), which the
// mastery rules compare as text.
#include <array>
#include <string>
#include <string_view>

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// The star families, columns of the missions' table.
inline constexpr MissionNames kStarPickupClasses =
    column([](const Mission& m) { return m.classes.starPickup; });
inline constexpr MissionNames kStarRunDisplayClasses =
    column([](const Mission& m) { return m.classes.starRunDisplay; });
inline constexpr MissionNames kBestStarKeeperClasses =
    column([](const Mission& m) { return m.classes.bestStarKeeper; });

// What serves one mission; its text fields are named after its keys.
struct StarRow {
    int mission;
    std::string_view pickupClass;
    std::string_view runDisplayClass;
    std::string_view keeperClass;
    std::string_view runKey;
    std::string_view bestKey;
};

constexpr std::array<StarRow, kMissionCount> starRows() {
    std::array<StarRow, kMissionCount> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {static_cast<int>(i + 1),   kStarPickupClasses[i], kStarRunDisplayClasses[i],
                   kBestStarKeeperClasses[i], keys::runStars[i],     keys::bestStars[i]};
    return rows;
}

inline constexpr std::array<StarRow, kMissionCount> kStarRows = starRows();

// collectingstarnumbering: the run star counters of a mission scene, from 0 at load; a scene uses
// only its own mission's counter.
class StarCounter final : public Component {
public:
    static void describe(Schema<StarCounter>& s) {
        for (const StarRow& row : kStarRows)
            s.field(numbered("starcollectionofmissionvar", row.mission),
                    [i = row.mission - 1](StarCounter& c) -> float& { return c.runCounts_[i]; });
    }

    void addStar(int mission) { runCounts_[mission - 1] += 1.0f; }
    float count(int mission) const { return runCounts_[mission - 1]; }

private:
    std::array<float, kMissionCount> runCounts_{};
};

class StarPickup final : public Component {
public:
    explicit StarPickup(const StarRow& row) : row_(row) {}
    static void describe(Schema<StarPickup>& s) {
        s.field("starobjcet", &StarPickup::starObject_);
        s.field("soundofcoin", &StarPickup::coinSound_);
        s.field("collectingstarnumbering", &StarPickup::runCounter_);
        s.field("_rotationSpeed", &StarPickup::spinSpeed_);
    }

    void onTick() override;
    void onZoneEnter(const SceneObject& other) override;

private:
    const StarRow& row_;
    SceneObject starObject_;
    SceneObject coinSound_;  // turning it on plays the coin sound
    ComponentRef<StarCounter> runCounter_;
    float spinSpeed_ = 60;  // degrees per second
};

class StarRunDisplay final : public Component {
public:
    explicit StarRunDisplay(const StarRow& row) : row_(row) {}
    static void describe(Schema<StarRunDisplay>& s, const StarRow& row) {
        s.field("starcounter", &StarRunDisplay::countLabel_);
        s.field("startext", &StarRunDisplay::countDisplay_);
        s.field(fieldNamedAfter(row.runKey), &StarRunDisplay::runText_);
        s.field("collectingstarnumbering", &StarRunDisplay::runCounter_);
    }

    void onTick() override;

private:
    const StarRow& row_;
    TextLabel countLabel_;
    SceneObject countDisplay_;  // the on-screen counter that holds the label
    std::string runText_;
    ComponentRef<StarCounter> runCounter_;
};

class BestStarKeeper final : public Component {
public:
    explicit BestStarKeeper(const StarRow& row) : row_(row) {}
    static void describe(Schema<BestStarKeeper>& s, const StarRow& row) {
        s.field(fieldNamedAfter(row.runKey), &BestStarKeeper::runText_);
        s.field(fieldNamedAfter(row.bestKey), &BestStarKeeper::bestText_);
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
            s.field(numbered("starcounter", row.mission),
                    [i](MenuStarDisplay& c) -> TextLabel& { return c.bestLabels_[i]; });
            s.field(fieldNamedAfter(row.runKey),
                    [i](MenuStarDisplay& c) -> std::string& { return c.runTexts_[i]; });
            s.field(fieldNamedAfter(row.bestKey),
                    [i](MenuStarDisplay& c) -> std::string& { return c.bestTexts_[i]; });
        }
    }

    void onTick() override;

private:
    std::array<TextLabel, kMissionCount> bestLabels_;
    std::array<std::string, kMissionCount> runTexts_;  // a field of the menu display that nothing uses
    std::array<std::string, kMissionCount> bestTexts_;
};

}  // namespace carsim
