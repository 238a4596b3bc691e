#pragma once
// The helmet board: the power-up the player owns in stock and puts on during a run. While it runs a crash
// does not end the run: the board breaks, the obstacles just ahead are cleared, the runner is thrown up
// in a small jump and runs on. The equipped helmet type decides the board model and, through the custom
// sets its owned themes switch on, the abilities it adds (higher jumps, a squeezed collider, a faster
// speed profile, gliding, teleporting lane changes, a double jump, looks only). Everything an ability
// changes is undone when the board ends, however it ends.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "audio/audio_clip_info.h"
#include "catalogues/helmet_enums.h"
#include "platform/event.h"
#include "platform/scene_fields.h"
#include "powerups/character_attachment.h"

struct ActiveProp;
class Character;
class CharacterModel;
class GameObject;
class HelmetCrashEffect;
class Track;

// What the board asks of the long coin magnet that its jumper and glider abilities switch on. The long
// magnet itself belongs to the timed attachments; whatever implements it is handed to the board.
class LongMagnetControl {
  public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Whether the magnet must stay on for a reason of its own (a coin magnet pickup) when the board ends.
    [[nodiscard]] virtual bool ShouldBeActive() const = 0;

  protected:
    ~LongMagnetControl() = default;
};

class Helmet : public CharacterAttachment {
  public:
    using HelmAbility = Helmet_HelmAbility;
    using HelmType = Helmets_HelmType;
    using Json = SceneFields::Json;

    // One helmet type's board as the scene gives it: its model and the custom sets its themes add.
    struct HelmetSelection {
        struct CustomSet {
            HelmAbility ability = HelmAbility::None;
            Json modelTemplate;         // an extra model part under the board, or null
            Json VanityFxTemplate;      // an extra effect part under the board, or null
            Json VanityMenuFxTemplate;  // the menus' preview effect, or null
            bool useDefaultmodel = true;
            bool useSuperShoes = true;  // read by the menus only
        };
        HelmType helmType = HelmType::notset;
        Json helmetTemplate;  // the board model (an object description)
        std::vector<CustomSet> customSets;
    };
    using CustomSet = HelmetSelection::CustomSet;

    // The sets a board takes: set 0 (the board's own) unless a switched-on custom set replaces the default
    // model, set 1 when the helmet's first custom theme is on, set 2 when its second is on. Never more.
    struct TakenSets {
        std::array<int, 3> index{};
        int count = 0;
    };
    [[nodiscard]] static TakenSets SelectCustomSets(const std::vector<CustomSet>& sets, bool customSet0On,
                                                    bool customSet1On);

    Helmet() : CharacterAttachment(PropType::helmet) {}
    // The board of the current run controller, or null outside a game scene.
    [[nodiscard]] static Helmet* Instance();

    // Takes the scene's board selection, one entry per helmet type. Two entries for one type are an error:
    // the creation fails (false) with the types read before the duplicate kept.
    bool Create(const std::vector<HelmetSelection>& selector);
    // Reads the board's scene data (selection, sounds, timings) and creates the selection from it.
    bool LoadFields(const SceneFields& fields);

    Routine Begin() override;
    void Pause() override;
    void Reset() override;
    void Resume() override;
    [[nodiscard]] bool ShouldPauseInFlypack() const override { return true; }
    void ResetAvailability();

    [[nodiscard]] const std::vector<CustomSet>* GetCustomSets(HelmType helmType) const;
    [[nodiscard]] const Json* GetHelmet() const;
    [[nodiscard]] static HelmType GetCurrentEquippedHelmet();
    [[nodiscard]] const Json* GetCustomModel(HelmType helmType, int set) const;
    // Switches on the abilities of the equipped helmet's taken sets and adds their model parts under
    // newHelm; returns the abilities in set order.
    const std::vector<HelmAbility>& SetupAbilitys(GameObject* newHelm);
    // Undoes every ability the board switched on and removes the parts it added.
    void ResetAbilitys();

    [[nodiscard]] bool IsDoubleJump() const { return isDoubleJump; }
    [[nodiscard]] bool IsGlider() const { return isGlider; }
    [[nodiscard]] bool IsHighSpeedHelm() const { return isHighSpeedHelm; }
    [[nodiscard]] bool IsJumper() const { return isJumper; }
    [[nodiscard]] bool IsLowrider() const { return isLowrider; }
    [[nodiscard]] bool IsSpeedHelm() const { return isSpeedHelm; }
    [[nodiscard]] bool IsTeleporter() const { return isTeleporter; }
    [[nodiscard]] bool IsVanity() const { return isVanity; }
    [[nodiscard]] bool IsVTol() const { return isVTol; }
    [[nodiscard]] GameObject* helm() const { return helm_; }

    // ---- scene-supplied tuning ----
    std::vector<HelmetSelection> HelmetSelector;
    AudioClipInfo powerDownSound{"helmet_powerdown", 0.95f, 1.05f, 0.7f, 0.8f};
    AudioClipInfo CrashSound{"helmet_crash", 0.95f, 1.05f, 0.8f, 0.9f};
    AudioClipInfo StartSound{"helmet_start", 0.95f, 1.05f, 0.7f, 0.8f};
    float WaitForParticlesDelay = 0.0f;      // seconds between the board breaking and the clearing jump
    float RemoveObstaclesDistance = 250.0f;  // times NormalizedGameSpeed
    float slowMotionDistance = 90.0f;        // times NormalizedGameSpeed

    // ---- state ----
    bool isActive = false;
    bool isInCooldown = false;
    bool isAllowed = true;
    ActiveProp* Powerup = nullptr;  // the timer of the current board (GameStats keeps it valid)
    std::map<HelmType, std::vector<CustomSet>> HelmtypeCustomSets;
    std::map<HelmType, Json> helmetThatMatchHelmType;
    LongMagnetControl* longMagnet = nullptr;
    bool isDoubleJump = false, isGlider = false, isHighSpeedHelm = false, isJumper = false,
         isLowrider = false, isSpeedHelm = false, isTeleporter = false, isVanity = false;
    const bool isVTol = false;  // no ability hovers

    // Boards started and crashes absorbed in this session (the run report counts them).
    int boardsStarted = 0;
    int crashesAbsorbed = 0;

    Event<GameObject*, const std::vector<HelmAbility>&> OnSwitchToHelmet;
    Event<> OnEndHelmet;
    Event<> OnRun;
    Event<> OnJump;
    Event<> OnJumpFromWater;
    Event<> OnSpeedStart;
    Event<> OnSpeedEnd;

  private:
    void Prepare();
    void End(StopFlag how);
    void BreakBoard();
    void DestroyHelm();
    void SetHelmetRootVisible(bool visible);
    void SetCrashEffect(bool on);
    void JumpOrRunAfterBoard();
    [[nodiscard]] Character* character() const;
    [[nodiscard]] CharacterModel* characterModel() const;

    GameObject* helm_ = nullptr;
    std::vector<HelmAbility> abilities_;
    bool superShoesPaused_ = false;
    bool longMagnetOn_ = false;
    float particleWait_ = 0.0f;  // kept by the crash sequence between its steps
    float crashDistanceLeft_ = 0.0f;
};
