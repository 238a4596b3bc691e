#pragma once
// The number forms the game's labels show, written into a caller's string so that a label refreshed
// every frame keeps its storage (no allocation once the string has capacity).
#include <string>

class NumberFormat {
  public:
    // value with leading zeros up to `digits` digits; longer numbers are written whole ("000042").
    static void Padded(std::string& out, long long value, int digits);
    // value with a comma between groups of three digits ("1,234,567").
    static void Thousands(std::string& out, long long value);
    // Minutes and seconds as "MM:SS" (negative times show "00:00").
    static void MinutesSeconds(std::string& out, int totalSeconds);
    // "x" followed by the value ("x8"), the multiplier's form.
    static void Multiplier(std::string& out, int value);
};
