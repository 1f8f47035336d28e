#pragma once
// GameData keeps one text in the app's own data folder and, when its scene begins, puts the screen
// at 1280 × 720 full screen and the game at normal speed.
#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class GameData final : public Component {
public:
    static void describe(Schema<GameData>& s) {
        s.field("stuff", &GameData::savedText_);
        s.action("writeStuffToFile", &GameData::writeSavedText);
        s.action("readStufFromFile", &GameData::logSavedText);
    }

    void onBegin() override;
    // Writes "stuff" to /savegame.txt / reads it back and logs it.
    void writeSavedText();
    void logSavedText();

private:
    std::string savedText_;  // the text last written or read
};

}  // namespace carsim
