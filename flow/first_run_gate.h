#pragma once
// The first-run gate (class "firsttimecheckerFIRST"): until the first-run set-up has written
// /keepinmind2.txt, the first-run panel shows and the menu's loading objects stay hidden.
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class FirstRunGate final : public Component {
public:
    static void describe(Schema<FirstRunGate>& s) {
        s.field("firstpanel", &FirstRunGate::firstpanel);
        s.field("Loadingstuff", &FirstRunGate::Loadingstuff);
        s.field("Loadingstuff2", &FirstRunGate::Loadingstuff2);
    }

    void onTick() override;

private:
    SceneObject firstpanel;
    SceneObject Loadingstuff;
    SceneObject Loadingstuff2;
};

}  // namespace carsim
