/*
 * Records each intercepted call, then counts down the rules for its kind; the first to reach zero
 * decides the verdict.
 */
#include "tests/support/failing_file_system.h"

#include <utility>

namespace carsim {

void FailingFileSystem::failNth(FileCall call, int nth, std::string error) {
    rules_.push_back({call, nth, false, std::move(error)});
}

void FailingFileSystem::shortenNth(int nth) {
    rules_.push_back({FileCall::write, nth, true, {}});
}

FileSystemFilter::Verdict FailingFileSystem::intercept(FileCall call, const std::string& path,
                                                       const std::string& to) {
    calls_.push_back({call, path, to});
    std::optional<Rule> fired;
    for (auto& rule : rules_) {
        // Counting down before testing fired spends both rules when two fall due on one call; the
        // earlier added wins.
        if (rule.call == call && --rule.countdown == 0 && !fired) fired = rule;
    }
    // A rule added with nth below 1 is dropped here without firing.
    std::erase_if(rules_, [](const Rule& rule) { return rule.countdown <= 0; });
    if (!fired) return {};
    return {fired->shortWrite ? std::string() : fired->error, fired->shortWrite};
}

}  // namespace carsim
