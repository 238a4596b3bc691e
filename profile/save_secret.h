#pragma once
// The secret mixed into the save files' checksum (never written to a file and never logged). A setting:
// the built-in default, or the value of the environment variable SIDETRACK_SAVE_SECRET when it is set
// and not empty. Files written with one secret cannot be read with another.
#include <string>
#include <string_view>

class SaveSecret {
  public:
    [[nodiscard]] static const std::string& Get();
    // Replaces the secret for this process (tests); an empty value returns to the configured one.
    static void Set(std::string_view secret);
    [[nodiscard]] static std::string_view Default();
};
