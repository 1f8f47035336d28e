#include "flow/register.h"

#include "flow/contact_links.h"
#include "flow/first_run_gate.h"
#include "flow/loading_screen.h"
#include "flow/main_menu.h"
#include "flow/menu_buttons.h"
#include "flow/privacy_gate.h"
#include "flow/redirect.h"

namespace carsim {

void registerFlow(Registry& registry) {
    for (const LoaderRow& row : kLoaders)
        registry.add<LoadingScreen>(std::string(row.name),
                                    [&row] { return std::make_unique<LoadingScreen>(row); });
    for (const RedirectRow& row : kRedirects)
        registry.add<Redirect>(std::string(row.name), [&row] { return std::make_unique<Redirect>(row); });
    registry.add<MainMenu>("firstmenu");
    registry.add<MenuButtons>("BUTTONS");
    registry.add<FirstRunGate>("firsttimecheckerFIRST");
    registry.add<PrivacyGate>("privacychecker");
    registry.add<ContactLinks>("contactusscripts");
}

}  // namespace carsim
