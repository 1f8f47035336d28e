/*
 * Shows and hides the fit and remove buttons of the parts panel from text values in the save
 * store, and writes those values when a button is pressed. Each frame reads the bests and flags
 * first, then the rule tables turn them into button states, so a press only writes its flag and
 * the next frame updates the buttons. Bests and buttons are indexed by mission minus one, flags by
 * flag key minus one; the two differ for missions 7 and 10.
 */
#include "missions/mastery.h"

#include <algorithm>

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

// Keep leaves the object in whatever state it already has, on or off.
void apply(const SceneObject& object, Turn turn) {
    if (turn != Turn::Keep) object.setOn(turn == Turn::On);
}

}  // namespace

void MissionsFullChecker::describe(Schema<MissionsFullChecker>& s) {
    using C = MissionsFullChecker;
    for (size_t i = 0; i < keys::bestStars.size(); ++i)
        s.field(fieldNamedAfter(keys::bestStars[i]), [i](C& c) -> std::string& { return c.bestStars_[i]; });
    for (const RewardRow& reward : kRewardRows) {
        // Missions 7 and 10 reuse flag keys 2 and 5, so without this skip those two flag fields
        // would be registered twice.
        if (!ownsFlag(reward)) continue;
        const size_t i = static_cast<size_t>(reward.flagKey - 1);
        s.field(fieldNamedAfter(keys::mastered[i]), [i](C& c) -> std::string& { return c.partFlags_[i]; });
    }
    s.field("firstinfoofsporting", &C::noMasteryInfo_);
    for (const RewardRow& reward : kRewardRows) {
        const size_t i = static_cast<size_t>(reward.mission - 1);
        s.field(std::string(reward.fitButtonField), [i](C& c) -> SceneObject& { return c.fitButtons_[i]; });
        s.field(std::string(reward.removeButtonField),
                [i](C& c) -> SceneObject& { return c.removeButtons_[i]; });
    }
    s.field("buttonofsporting", &C::partsPanelButton_);
    for (const RewardRow& reward : kRewardRows) {
        // The captured reference stays valid because kRewardRows has static storage; a reference
        // to a local copy of the row would dangle.
        s.action(std::string(reward.fitAction), [&reward](C& c) { c.fit(reward); });
        s.action(std::string(reward.removeAction), [&reward](C& c) { c.remove(reward); });
    }
}

void MissionsFullChecker::onBegin() {
    readKeys();
    const bool mastered = anyMastered();
    noMasteryInfo_.setOn(!mastered);
    partsPanelButton_.setOn(mastered);
}

// One rule per owned flag, in the order of the flag keys.
void MissionsFullChecker::onTick() {
    readKeys();
    for (const RewardRow& owner : kRewardRows)
        if (ownsFlag(owner)) applyRule(owner);
    noMasteryInfo_.setOn(!anyMastered());
}

// Nothing is cached: every handler reads the bests and the flags afresh.
void MissionsFullChecker::readKeys() {
    for (size_t i = 0; i < bestStars_.size(); ++i) bestStars_[i] = store().read(keys::bestStars[i]);
    for (const RewardRow& reward : kRewardRows) {
        if (!ownsFlag(reward)) continue;
        const size_t i = static_cast<size_t>(reward.flagKey - 1);
        partFlags_[i] = store().read(keys::mastered[i]);
    }
}

// Mastery is exactly the text "100": "100.0" or "0100" is not.
bool MissionsFullChecker::anyMastered() const {
    return std::ranges::find(bestStars_, "100") != bestStars_.end();
}

// The pair rule where another reward shares the owner's flag, else the single rule.
void MissionsFullChecker::applyRule(const RewardRow& owner) {
    // For owner 2 this finds mission 7 and for owner 5 mission 10; the other owners find no
    // sharer.
    const auto sharer = std::ranges::find_if(kRewardRows, [&owner](const RewardRow& reward) {
        return reward.flagKey == owner.flagKey && reward.mission != owner.mission;
    });
    if (sharer == kRewardRows.end())
        applySingle(owner.mission);
    else
        applyPair(owner.mission, sharer->mission);
}

void MissionsFullChecker::applySingle(int mission) {
    for (const SingleCase& rule : kSingleRule) {
        // With flag "0" and best "60" no case matches, and both buttons keep their previous state.
        if (flagOf(mission) != rule.flag || (rule.best && best(mission) != *rule.best)) continue;
        apply(fitButtons_[mission - 1], rule.fit);
        apply(removeButtons_[mission - 1], rule.remove);
        return;
    }
}

void MissionsFullChecker::applyPair(int a, int b) {
    for (const PairCase& rule : kPairRule) {
        // With flag "1" and both bests "100", a's remove and b's fit button come on; pressing that
        // fit writes "2", and the next frame matches the row that shows the opposite two.
        if (flagOf(a) != rule.flag || best(a) != rule.bestA || best(b) != rule.bestB) continue;
        apply(fitButtons_[a - 1], rule.fitA);
        apply(removeButtons_[a - 1], rule.removeA);
        apply(fitButtons_[b - 1], rule.fitB);
        apply(removeButtons_[b - 1], rule.removeB);
        return;
    }
}

// The buttons do not test mastery; only their visibility does.
void MissionsFullChecker::fit(const RewardRow& reward) {
    // Mission 7 gets slot 1, which is also mission 2's, so writing "2" there replaces a fitted "1"
    // in one step.
    const size_t slot = static_cast<size_t>(reward.flagKey - 1);
    partFlags_[slot] = reward.fittedValue;
    store().write(keys::mastered[slot], partFlags_[slot]);
}

void MissionsFullChecker::remove(const RewardRow& reward) {
    const size_t slot = static_cast<size_t>(reward.flagKey - 1);
    partFlags_[slot] = "0";
    store().write(keys::mastered[slot], partFlags_[slot]);
}

}  // namespace carsim
