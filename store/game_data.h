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
        s.field("stuff", &GameData::stuff);
        s.action("writeStuffToFile", &GameData::writeStuffToFile);
        s.action("readStufFromFile", &GameData::readStufFromFile);
    }

    void onBegin() override;
    void writeStuffToFile();
    void readStufFromFile();

private:
    std::string stuff;
};

}  // namespace carsim
