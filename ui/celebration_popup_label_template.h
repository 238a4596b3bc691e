#pragma once
// The prize's words under the prize in the celebration: a big line (what was won) and a smaller one
// (what it means, e.g. how many symbols are still missing), or the mega-jackpot group for a huge coin
// prize. Every setup shows the normal group and starts transparent; the popup fades it in.
#include <string>

#include "catalogues/characters.h"
#include "catalogues/prop_type.h"
#include "platform/scene.h"

class UILabel;
class UIWidget;

class CelebrationPopupLabelTemplate : public Component {
  public:
    void Awake() override;

    [[nodiscard]] float Alpha() const;
    void SetAlpha(float alpha);
    // The template's panel goes just above the popup's background panel.
    void Init(int backgroundDepth);

    void SetupCoins();
    void UpdateCoins(int amount, bool isMegaJackpot);
    void SetupPowerup(PropType powerup, int amount);
    void SetupSymbol(Characters::CharacterType characterType, int amount);
    void SetupKeys(int amount);
    void SetupCharacter(const std::string& name);
    void SetupSpecialHelm(const std::string& name);
    void Hide();

    [[nodiscard]] const std::string& bigText() const;
    [[nodiscard]] const std::string& subText() const;
    [[nodiscard]] bool megaJackpotShown() const;

    // "{0}" and "{1}" of a text filled in.
    [[nodiscard]] static std::string FormatTwo(const std::string& text, const std::string& first,
                                               const std::string& second);
    // The localized name of a character and of its collectible symbol.
    [[nodiscard]] static std::string CharacterName(Characters::CharacterType character);
    [[nodiscard]] static std::string SymbolName(Characters::CharacterType character);

  private:
    void ShowNormal(const std::string& big, const std::string& sub);

    UIWidget* widget_ = nullptr;
    UILabel* bigLabel_ = nullptr;
    UILabel* subLabel_ = nullptr;
    UIWidget* normalGroup_ = nullptr;
    UIWidget* megaJackpotGroup_ = nullptr;
    UILabel* megaJackpotTitle_ = nullptr;
    UILabel* megaJackpotAmount_ = nullptr;
    std::string amountText_;
};
