#pragma once
// The helmet enumerations that profiles store by name (values are fixed).
#include "catalogues/enum_names.h"

enum class Helmets_HelmType {
    notset,
    normal,
    hopper,
    skimmer,
    glacier,
    tidal,
    classic,
    palmetto,
    brute,
    dasher,
    arcadia,
    mitten,
    heron,
    drifter
};
enum class Helmet_HelmAbility {
    None,
    Jumper,
    Lowrider,
    HighSpeed,
    Speed,
    DoubleJump,
    Glider,
    Teleport,
    Vanity
};
enum class HelmetThemes_ThemeIdentifier {
    none,
    valorTheme01,
    valorTheme02,
    cometTheme01,
    cometTheme02,
    reefTheme01,
    reefTheme02,
    tidalTheme01,
    tidalTheme02,
    bruteTheme1,
    bruteTheme2,
    glacierTheme1,
    glacierTheme2,
    palmettoTheme1,
    palmettoTheme2,
    emberTheme1,
    arcadiaTheme01,
    emberTheme02,
    timberTheme01,
    timberTheme02,
    arcadiaTheme02
};

template <>
struct EnumNames<Helmets_HelmType> {
    static constexpr std::array<std::string_view, 14> names = {
        "notset",   "normal", "hopper", "skimmer", "glacier", "tidal", "classic",
        "palmetto", "brute",  "dasher", "arcadia", "mitten",  "heron", "drifter"};
};
template <>
struct EnumNames<Helmet_HelmAbility> {
    static constexpr std::array<std::string_view, 9> names = {
        "None", "Jumper", "Lowrider", "HighSpeed", "Speed", "DoubleJump", "Glider", "Teleport", "Vanity"};
};
template <>
struct EnumNames<HelmetThemes_ThemeIdentifier> {
    static constexpr std::array<std::string_view, 21> names = {
        "none",          "valorTheme01",   "valorTheme02",  "cometTheme01",   "cometTheme02",
        "reefTheme01",   "reefTheme02",    "tidalTheme01",  "tidalTheme02",   "bruteTheme1",
        "bruteTheme2",   "glacierTheme1",  "glacierTheme2", "palmettoTheme1", "palmettoTheme2",
        "emberTheme1",   "arcadiaTheme01", "emberTheme02",  "timberTheme01",  "timberTheme02",
        "arcadiaTheme02"};
};
