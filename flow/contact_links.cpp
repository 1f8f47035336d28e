/*
 * Registers one scene action for each row of kLinkActions; running it opens the link that the
 * row's setting holds.
 */
#include "flow/contact_links.h"

#include <string>

#include "flow/links.h"

namespace carsim {

void ContactLinks::describe(Schema<ContactLinks>& s) {
    for (const LinkAction& row : kLinkActions)
        s.action(std::string(row.name), [&row](ContactLinks& c) { c.open(row.setting); });
}

void ContactLinks::open(std::string_view setting) {
    openSettingLink(system(), setting);
}

}  // namespace carsim
