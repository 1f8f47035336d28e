/*
 * Ties component names to the classes that run them; the two families register one class under
 * every row's name, so kRedirects alone adds 31 names, each instance getting its target from its
 * row.
 */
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
    registry.addFamily<LoadingScreen>(kLoaders, &LoaderRow::name);
    registry.addFamily<Redirect>(kRedirects, &RedirectRow::name);
    registry.add<MainMenu>("firstmenu");
    registry.add<MenuButtons>("BUTTONS");
    registry.add<FirstRunGate>("firsttimecheckerFIRST");
    registry.add<PrivacyGate>("privacychecker");
    registry.add<ContactLinks>("contactusscripts");
}

}  // namespace carsim
