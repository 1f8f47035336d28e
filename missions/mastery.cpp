#include "missions/mastery.h"

#include <algorithm>

#include "catalogue/keys.h"
#include "missions/stars.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

void apply(const SceneObject& object, Turn turn) {
    if (turn != Turn::Keep) object.setOn(turn == Turn::On);
}

}  // namespace

void MissionsFullChecker::describe(Schema<MissionsFullChecker>& s) {
    using C = MissionsFullChecker;
    for (const StarRow& star : kStarRows)
        s.field(std::string(star.bestField),
                [i = star.mission - 1](C& c) -> std::string& { return c.starcollectionofmissionold_[i]; });
    for (const FlagField& flag : kPanelFlags)
        s.field(std::string(flag.field),
                [i = flag.flagKey - 1](C& c) -> std::string& { return c.missionfull_[i]; });
    s.field("firstinfoofsporting", &C::firstinfoofsporting);
    for (const RewardRow& reward : kRewardRows) {
        const size_t i = static_cast<size_t>(reward.mission - 1);
        s.field(std::string(reward.fitButtonField), [i](C& c) -> SceneObject& { return c.fitButtons_[i]; });
        s.field(std::string(reward.removeButtonField),
                [i](C& c) -> SceneObject& { return c.removeButtons_[i]; });
    }
    s.field("buttonofsporting", &C::buttonofsporting);
    for (const RewardRow& reward : kRewardRows) {
        s.action(std::string(reward.fitAction), [&reward](C& c) { c.fit(reward); });
        s.action(std::string(reward.removeAction), [&reward](C& c) { c.remove(reward); });
    }
}

void MissionsFullChecker::onBegin() {
    readKeys();
    const bool mastered = anyMastered();
    firstinfoofsporting.setOn(!mastered);
    buttonofsporting.setOn(mastered);
}

void MissionsFullChecker::onTick() {
    readKeys();
    for (const PanelRule& rule : kPanelRules) {
        if (rule.b == 0)
            applySingle(rule.a);
        else
            applyPair(rule.a, rule.b);
    }
    firstinfoofsporting.setOn(!anyMastered());
}

// Nothing is cached: every handler reads the bests and the flags afresh.
void MissionsFullChecker::readKeys() {
    for (size_t i = 0; i < 10; ++i) starcollectionofmissionold_[i] = store().read(keys::bestStars[i]);
    for (const FlagField& flag : kPanelFlags)
        missionfull_[flag.flagKey - 1] = store().read(keys::mastered[flag.flagKey - 1]);
}

// Mastery is exactly the text "100": "100.0" or "0100" is not.
bool MissionsFullChecker::anyMastered() const {
    return std::ranges::find(starcollectionofmissionold_, "100") != starcollectionofmissionold_.end();
}

void MissionsFullChecker::applySingle(int mission) {
    for (const SingleCase& rule : kSingleRule) {
        if (flagOf(mission) != rule.flag || (rule.best && best(mission) != *rule.best)) continue;
        apply(fitButtons_[mission - 1], rule.fit);
        apply(removeButtons_[mission - 1], rule.remove);
        return;
    }
}

void MissionsFullChecker::applyPair(int a, int b) {
    for (const PairCase& rule : kPairRule) {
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
    const size_t slot = static_cast<size_t>(reward.flagKey - 1);
    missionfull_[slot] = reward.fittedValue;
    store().write(keys::mastered[slot], missionfull_[slot]);
}

void MissionsFullChecker::remove(const RewardRow& reward) {
    const size_t slot = static_cast<size_t>(reward.flagKey - 1);
    missionfull_[slot] = "0";
    store().write(keys::mastered[slot], missionfull_[slot]);
}

}  // namespace carsim
