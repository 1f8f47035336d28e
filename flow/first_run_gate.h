#pragma once
// The first-run gate (class "firsttimecheckerFIRST"): until the first-run set-up has written
// /keepinmind2.txt, the first-run panel shows and the menu's loading objects stay hidden.
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/save_store.h"

namespace carsim {

class FirstRunGate final : public Component {
public:
    static void describe(Schema<FirstRunGate>& s) {
        s.field("firstpanel", &FirstRunGate::firstRunPanel_);
        s.field("Loadingstuff", &FirstRunGate::menuObjects_);
        s.field("Loadingstuff2", &FirstRunGate::moreMenuObjects_);
    }

    void onTick() override;

private:
    SceneObject firstRunPanel_;
    // What the menu shows once the set-up has run.
    SceneObject menuObjects_;
    SceneObject moreMenuObjects_;
};

// At the program's start: a first-run set-up that wrote the gate's key but not every other starting key
// (an older game wrote the gate's key in the middle, and was killed or ran out of room after it) is
// finished, each missing key getting its starting text. Keys that exist are left as they are. Returns
// how many keys it wrote; throws WriteFailed as the store does.
int finishFirstRunSetUp(SaveStore& store);

}  // namespace carsim
