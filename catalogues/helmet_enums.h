/*
 * Declares three helmet enumerations and gives each a specialisation of EnumNames that holds the
 * spelled names of its members. Code that turns a value into text or a text into a value, such as
 * the catalogue loaders, works through these specialisations. Values count up from 0 and Count
 * closes each list, so a new member goes in before Count and its text goes at the same place in
 * the table.
 */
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
    drifter,
    Count  // not a member: the number of members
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
    Vanity,
    Count  // not a member: the number of members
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
    // Stands at value 20, away from arcadiaTheme01 at 16. Moving it up beside its partner would
    // shift the values of emberTheme02 and both timber themes.
    arcadiaTheme02,
    Count  // not a member: the number of members
};

template <>
struct EnumNames<Helmets_HelmType> {
    // The entries are bare texts, so position ties each one to its member: "hopper" is third here
    // and has the value 2 above. Swapping two entries would keep the count of 14 right while
    // exchanging two names.
    static constexpr EnumNameTable<Helmets_HelmType> names = {
        "notset",   "normal", "hopper", "skimmer", "glacier", "tidal", "classic",
        "palmetto", "brute",  "dasher", "arcadia", "mitten",  "heron", "drifter"};
};
static_assert(enum_names::TableIsComplete<Helmets_HelmType>());
template <>
struct EnumNames<Helmet_HelmAbility> {
    static constexpr EnumNameTable<Helmet_HelmAbility> names = {
        "None", "Jumper", "Lowrider", "HighSpeed", "Speed", "DoubleJump", "Glider", "Teleport", "Vanity"};
};
static_assert(enum_names::TableIsComplete<Helmet_HelmAbility>());
template <>
struct EnumNames<HelmetThemes_ThemeIdentifier> {
    static constexpr EnumNameTable<HelmetThemes_ThemeIdentifier> names = {
        "none",          "valorTheme01",   "valorTheme02",  "cometTheme01",   "cometTheme02",
        "reefTheme01",   "reefTheme02",    "tidalTheme01",  "tidalTheme02",   "bruteTheme1",
        "bruteTheme2",   "glacierTheme1",  "glacierTheme2", "palmettoTheme1", "palmettoTheme2",
        "emberTheme1",   "arcadiaTheme01", "emberTheme02",  "timberTheme01",  "timberTheme02",
        "arcadiaTheme02"};
};
static_assert(enum_names::TableIsComplete<HelmetThemes_ThemeIdentifier>());
