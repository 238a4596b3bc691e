#pragma once
// A game-data file that cannot be used. what() names the file and what was wrong; start-up logs it and
// shows it to the player, since the game cannot run without its catalogues.
#include <stdexcept>
#include <string>
#include <string_view>

class CatalogueLoadError : public std::runtime_error {
  public:
    CatalogueLoadError(std::string_view file, std::string_view message)
        : std::runtime_error(std::string(file) + ": " + std::string(message)) {}
};
