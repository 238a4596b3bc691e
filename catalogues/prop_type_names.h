/*
 * Supplies the EnumNames table for PropType, so the shared enumeration helpers can convert its
 * values to and from text.
 */
#pragma once
// Member names of PropType, as save files and the upgrade catalogue write them.
#include "catalogues/enum_names.h"
#include "catalogues/prop_type.h"

template <>
struct EnumNames<PropType> {
    // Position links each text to its member, so the order must follow PropType. The spellings are
    // stored data: altering one would leave names already written without a match.
    static constexpr EnumNameTable<PropType> names = {
        "_notset",
        "helmet",
        "headstart500",
        "headstart2000",
        "chest",
        "superchest",
        "flypack",
        "supershoes",
        "coinmagnet",
        "letters",
        "doubleMultiplier",
        "skiptask1",
        "skiptask2",
        "skiptask3",
        "doubleCoins",
        "scorebooster",
        "easteregg",
        "gem",
        "springJump",
        "headstartShort",
        "headstartLong",
        "headstart",
        "turboHeadstart1",
        "turboHeadstart2",
        "mysteryPowerup",
        "doubleCoinsMysteryPowerup",
        "doubleJump",
        "plusMultiplier",
        "characterLetter",
    };
};
static_assert(enum_names::TableIsComplete<PropType>());
