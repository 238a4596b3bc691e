#pragma once
// The device's advert service: reward videos, interstitials and a banner. The game asks it to load, asks
// whether an advert is ready and asks it to show one; what happens then comes back through the
// listener's callbacks, on the main thread, in the order a device's advert SDK reports it (started, then
// rewarded only when the video was watched to the end, then closed). An Android build installs its SDK
// behind this interface; everywhere else the built-in service stands in for one (DesktopAdverts).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/session_state.h"

enum class AdvertKind { Rewarded, Interstitial, Banner };

// Whether the built-in service has an advert to give when one is loaded.
enum class AdvertFill { Always, Never, Sometimes };
[[nodiscard]] std::optional<AdvertFill> ParseAdvertFill(std::string_view text);
[[nodiscard]] const char* AdvertFillName(AdvertFill fill);

struct AdvertUnits {
    std::string banner;
    std::string interstitial;
    std::string video;
};

struct AdvertListener {
    std::function<void(AdvertKind)> loaded;
    std::function<void(AdvertKind)> loadFailed;
    std::function<void(AdvertKind)> started;
    // A reward video was watched to the end: the reward is due.
    std::function<void()> rewarded;
    std::function<void(AdvertKind)> closed;
};

class AdvertService {
  public:
    virtual ~AdvertService() = default;
    virtual void SetListener(AdvertListener listener) = 0;
    virtual void Initialise(const AdvertUnits& units) = 0;
    // Starts loading one advert of the kind (the video for `unit`); nothing when one is loaded or loading.
    virtual void Load(AdvertKind kind, std::string_view unit) = 0;
    [[nodiscard]] virtual bool IsLoaded(AdvertKind kind) const = 0;
    // Shows the loaded advert of the kind; false (and nothing shown) when none is loaded.
    virtual bool Show(AdvertKind kind) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    [[nodiscard]] virtual bool bannerShown() const = 0;
    // Called once a frame with the engine's unscaled frame time (adverts play on while the game is paused).
    virtual void Tick(float seconds) = 0;
};

// The built-in service. Loading takes `loadSeconds` of engine time and then succeeds or fails by the fill
// policy; a shown advert is a full-screen overlay (drawn by the UI from `showing()`) that counts down and
// can be closed at any moment. A reward video closed before its end grants nothing; one that reaches its
// end grants the reward and closes. "Sometimes" draws from the advert stream of the random source, so the
// game's own draws stay as they were.
class DesktopAdverts final : public AdvertService {
  public:
    struct Settings {
        AdvertFill fill = AdvertFill::Never;
        float loadSeconds = 1.5f;
        float videoSeconds = 5.0f;
        float interstitialSeconds = 3.0f;
        float sometimesChance = 0.5f;
    };
    struct Showing {
        AdvertKind kind = AdvertKind::Rewarded;
        float length = 0.0f;
        float elapsed = 0.0f;
        [[nodiscard]] float secondsLeft() const { return length > elapsed ? length - elapsed : 0.0f; }
    };

    explicit DesktopAdverts(Settings settings) : settings_(settings) {}
    void SetListener(AdvertListener listener) override { listener_ = std::move(listener); }
    void Initialise(const AdvertUnits& units) override { units_ = units; }
    void Load(AdvertKind kind, std::string_view unit) override;
    [[nodiscard]] bool IsLoaded(AdvertKind kind) const override;
    bool Show(AdvertKind kind) override;
    void ShowBanner() override;
    void HideBanner() override { banner_ = false; }
    [[nodiscard]] bool bannerShown() const override { return banner_; }
    void Tick(float seconds) override;

    // New timings; the fill policy stays.
    void Tune(Settings settings) {
        settings.fill = settings_.fill;
        settings_ = settings;
    }
    // The player's close button on the overlay.
    void Close();
    [[nodiscard]] const std::optional<Showing>& showing() const { return showing_; }
    [[nodiscard]] const Settings& settings() const { return settings_; }
    [[nodiscard]] const AdvertUnits& units() const { return units_; }

  private:
    struct Slot {
        bool loaded = false;
        bool loading = false;
        float waited = 0.0f;
    };
    Slot& SlotOf(AdvertKind kind) { return kind == AdvertKind::Rewarded ? video_ : interstitial_; }
    [[nodiscard]] bool Fills();
    void Finish(bool rewarded);

    Settings settings_;
    AdvertListener listener_;
    AdvertUnits units_;
    Slot video_, interstitial_;
    std::optional<Showing> showing_;
    bool banner_ = false;
};

// The service of this session: the built-in one unless a platform installed its own.
class Adverts {
  public:
    [[nodiscard]] static AdvertService& Service();
    // The built-in service, or null when a platform's own service is installed.
    [[nodiscard]] static DesktopAdverts* Desktop();
    static void Install(std::unique_ptr<AdvertService> service);
    // Replaces the built-in service with one of this fill policy (the listener is set again by its user).
    static void UseDesktop(DesktopAdverts::Settings settings);
    // An advert covers the screen now.
    [[nodiscard]] static bool IsShowing();

  private:
    static inline SessionStatic<std::unique_ptr<AdvertService>> service_;
};
