// The two set-ups of BUTTONS: they bring the save keys into being with their starting texts, each key
// written through the text field named after it.
#include <string>

#include "flow/menu_buttons.h"
#include "platform/save_store.h"

namespace carsim {

// A key's field is the key without its slash and ".txt": "/recordmission3.txt" is recordmission3.
void MenuButtons::describeStartingKeyFields(Schema<MenuButtons>& s) {
    forEachStartingKey([&s](const StartingKeys&, std::string_view key, std::size_t slot) {
        s.field(std::string(key.substr(1, key.size() - 5)),
                [slot](MenuButtons& b) -> std::string& { return b.keyTexts_[slot]; });
    });
}

// A write that fails ends the set-up there: the keys before it stay written, the rest are not, and
// the gate's key, written last, is among the rest.
void MenuButtons::writeStartingKeys(SetUp setUp) {
    const auto write = [this, setUp](bool gateKey) {
        forEachStartingKey([=, this](const StartingKeys& row, std::string_view key, std::size_t slot) {
            if (!row.writtenBy(setUp) || (key == kSetUpDoneKey) != gateKey) return;
            keyTexts_[slot] = row.start;
            store().write(key, keyTexts_[slot]);
        });
    };
    write(false);
    write(true);
}

void MenuButtons::firstRunSetUp() {
    writeStartingKeys(SetUp::first);
}

void MenuButtons::resetCityRuns() {
    writeStartingKeys(SetUp::second);
}

}  // namespace carsim
