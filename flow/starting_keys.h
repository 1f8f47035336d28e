#pragma once
// The save keys that BUTTONS' two set-ups bring into being, with their starting texts: one table.
// BUTTONS keeps one text field per key, in the table's order, named after the key without its slash
// and ".txt" ("/recordmission3.txt" is recordmission3). A set-up writes them in that order, except
// the first-run gate's key (kSetUpDoneKey), which it writes last.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "catalogue/keys.h"

namespace carsim {

enum class SetUp { first, second };

// A family of ten keys in mission order, or one key.
struct StartingKeys {
    std::span<const std::string_view> keys;
    std::string_view start;
    bool inSecondSetUp;

    constexpr bool writtenBy(SetUp setUp) const { return setUp == SetUp::first || inSecondSetUp; }
};

constexpr std::span<const std::string_view> oneKey(const std::string_view& key) {
    return {&key, 1};
}

// The second set-up starts the city runs, stars and rewards over and keeps the
// story and the settings.
inline constexpr std::array<StartingKeys, 14> kStartingKeys = {{
    {keys::runTime, "0", false},
    {keys::bestTime, "0", false},
    {keys::cityRunTime, "0", true},
    {keys::cityBestTime, "0", true},
    {keys::bestStars, "0", true},
    {oneKey(keys::paintColour), "0", false},
    {oneKey(keys::modeCode), "0", false},
    {oneKey(keys::graphicsLevel), "0", false},
    {oneKey(keys::viewAspect), "0", false},
    {oneKey(keys::storyProgress), "0", false},
    {oneKey(keys::cityRunProgress), "10", true},
    {oneKey(keys::selectedCar), "PRIDE", false},
    {keys::mastered, "0", true},
    {keys::runStars, "0", true},
}};

// The key whose existence tells the first-run gate that the set-up ran (/keepinmind2.txt). Written last,
// it exists only once every other starting key does, whether the set-up ends, fails or is killed.
inline constexpr std::string_view kSetUpDoneKey = keys::cityRunProgress;

// Calls visit(row, key, slot) for every key of the table in order; `slot` counts the keys from 0, so
// it is where the key's text field stands in BUTTONS.
template <class Visit>
constexpr void forEachStartingKey(Visit visit) {
    std::size_t slot = 0;
    for (const StartingKeys& row : kStartingKeys)
        for (const std::string_view key : row.keys) visit(row, key, slot++);
}

consteval std::size_t startingKeyCount() {
    std::size_t count = 0;
    forEachStartingKey([&count](const StartingKeys&, std::string_view, std::size_t) { ++count; });
    return count;
}

// The slot of `key`; a key that the table lacks does not compile.
consteval std::size_t startingKeySlot(std::string_view key) {
    std::size_t found = startingKeyCount();
    forEachStartingKey([&](const StartingKeys&, std::string_view k, std::size_t slot) {
        if (k == key) found = slot;
    });
    if (found == startingKeyCount()) throw "not a starting key";
    return found;
}

}  // namespace carsim
