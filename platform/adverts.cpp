/*
 * Plays adverts against the frame clock: a load request starts a wait in the slot of its kind,
 * Tick ends the wait by the fill policy, Show turns a loaded slot into the single running overlay,
 * and Tick or Close ends that. Results go to the listener from inside the call that produced them,
 * so its callbacks run in the middle of Tick, Show or Close. The session's service is made on
 * first use and can be replaced as a whole.
 */
#include "platform/adverts.h"

#include "platform/random.h"

std::optional<AdvertFill> ParseAdvertFill(std::string_view text) {
    if (text == "always") return AdvertFill::Always;
    if (text == "never") return AdvertFill::Never;
    if (text == "sometimes") return AdvertFill::Sometimes;
    return std::nullopt;
}

const char* AdvertFillName(AdvertFill fill) {
    switch (fill) {
        case AdvertFill::Always:
            return "always";
        case AdvertFill::Never:
            return "never";
        case AdvertFill::Sometimes:
            return "sometimes";
    }
    return "never";
}

// ---- the built-in service ----

namespace {
constexpr float kTolerance = 1e-4f;
}  // namespace

// Asked once per load, when its wait ends. Only Sometimes takes a number from the advert stream.
bool DesktopAdverts::Fills() {
    switch (settings_.fill) {
        case AdvertFill::Always:
            return true;
        case AdvertFill::Never:
            return false;
        case AdvertFill::Sometimes:
            return AdvertRandom::Value() < settings_.sometimesChance;
    }
    return false;
}

void DesktopAdverts::Load(AdvertKind kind, std::string_view) {
    // A banner has no slot of its own; SlotOf would hand it the interstitial's.
    if (kind == AdvertKind::Banner) return;
    Slot& slot = SlotOf(kind);
    if (slot.loaded || slot.loading) return;
    slot.loading = true;
    slot.waited = 0.0f;
}

bool DesktopAdverts::IsLoaded(AdvertKind kind) const {
    // Sometimes counts as ready for a banner, with no draw made.
    if (kind == AdvertKind::Banner) return settings_.fill != AdvertFill::Never;
    return (kind == AdvertKind::Rewarded ? video_ : interstitial_).loaded;
}

bool DesktopAdverts::Show(AdvertKind kind) {
    if (kind == AdvertKind::Banner) {
        ShowBanner();
        return banner_;
    }
    // One full-screen advert at a time, as on a device.
    if (showing_) return false;
    Slot& slot = SlotOf(kind);
    if (!slot.loaded) return false;
    // The advert is used up as it starts, so the next one can load while it plays.
    slot.loaded = false;
    showing_ = Showing{
        kind, kind == AdvertKind::Rewarded ? settings_.videoSeconds : settings_.interstitialSeconds, 0.0f};
    if (listener_.started) listener_.started(kind);
    return true;
}

void DesktopAdverts::ShowBanner() {
    banner_ = settings_.fill != AdvertFill::Never;
}

void DesktopAdverts::Close() {
    if (showing_) Finish(false);
}

// Needs a running advert. It is cleared before the callbacks, so a listener that shows another one
// from there is not refused because of this one.
void DesktopAdverts::Finish(bool watched) {
    const AdvertKind kind = showing_->kind;
    showing_.reset();
    if (watched && kind == AdvertKind::Rewarded && listener_.rewarded) listener_.rewarded();
    if (listener_.closed) listener_.closed(kind);
}

void DesktopAdverts::Tick(float seconds) {
    // The negated test turns NaN into 0 as well as negative times.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    for (AdvertKind kind : {AdvertKind::Rewarded, AdvertKind::Interstitial}) {
        Slot& slot = SlotOf(kind);
        if (!slot.loading) continue;
        slot.waited += seconds;
        // A hair's tolerance: frame times summed in floats fall just short of a round total.
        if (slot.waited + kTolerance < settings_.loadSeconds) continue;
        // Both flags are settled before the callbacks, so a listener may call Load again from
        // loadFailed and start a new wait.
        slot.loading = false;
        slot.loaded = Fills();
        if (slot.loaded) {
            if (listener_.loaded) listener_.loaded(kind);
        } else if (listener_.loadFailed) {
            listener_.loadFailed(kind);
        }
    }
    if (!showing_) return;
    showing_->elapsed += seconds;
    if (showing_->elapsed + kTolerance >= showing_->length) Finish(true);
}

// ---- the session's service ----

AdvertService& Adverts::Service() {
    std::unique_ptr<AdvertService>& service = service_;
    if (!service) service = std::make_unique<DesktopAdverts>(DesktopAdverts::Settings{});
    return *service;
}

DesktopAdverts* Adverts::Desktop() {
    return dynamic_cast<DesktopAdverts*>(&Service());
}

// The old service is destroyed with its listener; an advert the built-in one was showing ends
// without a closed callback. References from Service() end here too.
void Adverts::Install(std::unique_ptr<AdvertService> service) {
    std::unique_ptr<AdvertService>& held = service_;
    held = std::move(service);
}

void Adverts::UseDesktop(DesktopAdverts::Settings settings) {
    Install(std::make_unique<DesktopAdverts>(settings));
}

// False whenever a platform's own service is installed, since only the built-in one has an overlay
// to ask about.
bool Adverts::IsShowing() {
    const DesktopAdverts* desktop = Desktop();
    return desktop && desktop->showing().has_value();
}
