#pragma once
// The contact screen's links (class "contactusscripts"): each action opens one outside link, the game's
// pages in the stores, the developer's other apps, site and profiles, and the privacy policy.
#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// An action and the setting that holds its link. Twins that open the same page share one setting,
// so they cannot drift apart.
struct LinkAction {
    std::string_view name;
    std::string_view setting;
};

inline constexpr std::array<LinkAction, 14> kLinkActions = {{
    {"instagramofme", "instagramofme"},
    {"INSTAPAGE", "INSTAPAGE"},
    {"googleplaypage", "googleplaypage"},
    {"googleplayDEVpage", "googleplayDEVpage"},
    {"privacy", "privacy"},
    {"commentonapp", "commentonapp"},
    {"commentonappcafe", "commentonappcafe"},
    {"pageofgame", "pageofgame"},
    {"pageofgamecafe", "pageofgame"},
    {"pageofMORVANEMYKET", "pageofMORVANEMYKET"},
    {"morvanesite", "morvanesite"},
    {"pageofROLUMYKET", "pageofROLUMYKET"},
    {"rolu", "pageofROLUMYKET"},
    {"rolucafe", "rolucafe"},
}};

class ContactLinks final : public Component {
public:
    static void describe(Schema<ContactLinks>& s);

private:
    void open(std::string_view setting);
};

}  // namespace carsim
