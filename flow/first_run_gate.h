#pragma once
// The first-run gate (class "firsttimecheckerFIRST"): until the first-run set-up has written
// /keepinmind2.txt, the first-run panel shows and the menu's loading objects stay hidden.
#include "platform/component.h"
#include "platform/registry.h"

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

}  // namespace carsim
