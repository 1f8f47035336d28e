#pragma once
// The car catalogue: fifteen models, each in a plain and a special (tuned) variant. The names are
// those that scene files give the selectors' fields and buttons, and the keys are the values of
// "/CARSELECTED.txt", exactly as the game has always stored them ("pridespecial", "NGTR").
#include <array>
#include <string_view>

namespace carsim {

struct CarRow {
    std::string_view carObject;  // the plain car's field
    std::string_view infoObject;
    std::string_view plainKey;
    std::string_view plainSelect;  // the select action
    std::string_view specialKey;
    std::string_view specialSelect;
    std::string_view specialObject;
};

inline constexpr std::array<CarRow, 15> kCars = {{
    {"PRIDE", "INFOPRIDE", "PRIDE", "SELECTPRIDE", "pridespecial", "SELECTspecialPRIDE", "PRIDEspecial"},
    {"P206", "INFOP206", "P206", "SELECTP206", "P206special", "SELECTP206special", "P206special"},
    {"PARS", "INFOPARS", "PARS", "SELECTPARS", "PARSspecial", "SELECTPARSspecial", "PARSspecial"},
    {"P405", "INFOP405", "P405", "SELECTP405", "P405special", "SELECTP405special", "P405special"},
    {"SAMAND", "INFOSAMAND", "SAMAND", "SELECTSAMAND", "SAMANDspecial", "SELECTSAMANDspecial",
     "SAMANDspecial"},
    {"SAMANDLX", "INFOSAMANDLX", "SAMANDLX", "SELECTSAMANDLX", "SAMANDLXspecial", "SELECTSAMANDLXspecial",
     "SAMANDLXspecial"},
    {"L90", "INFOL90", "L90", "SELECTL90", "L90special", "SELECTL90special", "L90special"},
    {"SANDRO", "INFOSANDRO", "SANDRO", "SELECTSANDRO", "SANDROspecial", "SELECTSANDROspecial",
     "SANDROspecial"},
    {"NISSAN", "INFONISSAN", "NISSAN", "SELECTNISSAN", "NISSANspecial", "SELECTNISSANspecial",
     "NISSANspecial"},
    {"PRIDE111", "INFOPRIDE111", "PRIDE111", "SELECTPRIDE111", "PRIDE111special", "SELECTPRIDE111special",
     "PRIDE111special"},
    {"NISSANGTR", "INFONISSANGTR", "NGTR", "SELECTNISSANGTR", "NISSANGTRspecial", "SELECTNISSANGTRspecial",
     "NISSANGTRspecial"},
    {"BENTLLI", "INFOBENTLLI", "BENTLLI", "SELECTBENTLLI", "BENTLLIspecial", "SELECTBENTLLIspecial",
     "BENTLLIspecial"},
    {"POURSHE", "INFOPOURSHE", "POURSHE", "SELECTPOURSHE", "POURSHEspecial", "SELECTPOURSHEspecial",
     "POURSHEspecial"},
    {"LEXUS", "INFOLEXUS", "LEXUS", "SELECTLEXUS", "LEXUSspecial", "SELECTLEXUSspecial", "LEXUSspecial"},
    {"MCLAREN", "INFOMCLAREN", "MCLAREN", "SELECTMCLAREN", "MCLARENspecial", "SELECTMCLARENspecial",
     "MCLARENspecial"},
}};

// The older selectors know only the first ten cars, and only their plain variants.
inline constexpr size_t kFirstTenCars = 10;

// The car written on a fresh install and by the first-run set-up.
inline constexpr std::string_view kDefaultCar = "PRIDE";

}  // namespace carsim
