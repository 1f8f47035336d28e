#pragma once
// The links the game may ask the system to open: web pages and the app store's own scheme, never a
// link that reaches the player's files or runs something on the machine.
#include <string>
#include <string_view>

namespace carsim {

// Why the link may not open, or "" when it may: its scheme is http, https or myket (the app store),
// in any case, and it holds no space or control character that an opener could split it at.
std::string linkRefusal(std::string_view link);

}  // namespace carsim
