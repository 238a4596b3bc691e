/*
 * Builds the advert widgets once, switched off, and from then on lets LateUpdate copy the state of
 * the desktop advert service onto them. Nothing here decides when an advert starts or ends: the
 * close button merely asks the service to close, and the card goes at the next LateUpdate. Without
 * a desktop service both the strip and the card stay hidden.
 */
#include "ui/advert_overlay.h"

#include <cmath>

#include "core/strings.h"
#include "platform/adverts.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "store/advert_bridge.h"

namespace {
// Makes a centred label whose box is 1.6 times the font size high, so a 44 point title gets 70.4.
// The width of 460 fits inside the 480 wide card.
UILabel& AddLabel(Scene& scene, Transform& parent, const char* name, Vector2 at, float fontSize,
                  Vector4 color) {
    GameObject& o = scene.CreateObject(name, &parent);
    UILabel& label = o.AddComponent<UILabel>();
    label.SetAnchor(Vector2(0.5f));
    label.position = at;
    label.size = Vector2(460.0f, fontSize * 1.6f);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}
}  // namespace

AdvertOverlay& AdvertOverlay::Create(Scene& scene, Transform& layer) {
    GameObject& root = scene.CreateObject("AdvertOverlay", &layer);
    AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
    root.AddComponent<AdvertBridge>();

    // The banner: a strip across the bottom, under the cover; at the top it would lie over the pause
    // button and the counters.
    GameObject& strip = scene.CreateObject("AdvertBanner", &root.transform());
    UISprite& banner = strip.AddComponent<UISprite>();
    // The anchors span the full width, so a size of 0 across adds nothing to it; only the height
    // of 34 is a size of its own.
    banner.anchorMin = Vector2(0.0f, 1.0f);
    banner.anchorMax = Vector2(1.0f, 1.0f);
    banner.pivot = Vector2(0.5f, 1.0f);
    banner.size = Vector2(0.0f, 34.0f);
    banner.color = Vector4(0.95f, 0.95f, 0.9f, 0.92f);
    banner.SetSprite("rounded");
    UILabel& bannerText = AddLabel(scene, strip.transform(), "AdvertBannerLabel", Vector2(0.0f), 18.0f,
                                   Vector4(0.25f, 0.25f, 0.3f, 1.0f));
    bannerText.text = Strings::Get(LanguageKey::ADVERT_BANNER);
    strip.SetActive(false);
    overlay.banner_ = &banner;

    // The full-screen card of an advert that plays.
    GameObject& coverObject = scene.CreateObject("AdvertCover", &root.transform());
    UIPanel& cover = coverObject.AddComponent<UIPanel>();
    // Anchored to all four edges with no extra size, the cover fills its parent at whatever
    // resolution.
    cover.anchorMin = Vector2(0.0f);
    cover.anchorMax = Vector2(1.0f);
    cover.size = Vector2(0.0f);
    cover.depth = 300;
    cover.color = Vector4(0.02f, 0.03f, 0.08f, 0.97f);
    // Keeps taps from reaching the screens underneath while the card is up.
    cover.blocksInput = true;
    GameObject& card = scene.CreateObject("AdvertCard", &coverObject.transform());
    UISprite& cardSprite = card.AddComponent<UISprite>();
    cardSprite.SetAnchor(Vector2(0.5f));
    cardSprite.size = Vector2(480.0f, 420.0f);
    cardSprite.color = Vector4(0.16f, 0.36f, 0.62f, 1.0f);
    cardSprite.SetSprite("rounded");
    overlay.title_ = &AddLabel(scene, card.transform(), "AdvertTitle", Vector2(0.0f, -120.0f), 44.0f,
                               Vector4(1.0f, 0.85f, 0.2f, 1.0f));
    overlay.title_->text = Strings::Get(LanguageKey::ADVERT_TITLE);
    overlay.countdown_ =
        &AddLabel(scene, card.transform(), "AdvertCountdown", Vector2(0.0f, -10.0f), 34.0f, Vector4(1.0f));
    GameObject& closeObject = scene.CreateObject("AdvertCloseButton", &card.transform());
    UIButton& close = closeObject.AddComponent<UIButton>();
    close.SetAnchor(Vector2(0.5f));
    close.position = Vector2(0.0f, 120.0f);
    close.size = Vector2(220.0f, 72.0f);
    close.color = Vector4(0.82f, 0.26f, 0.22f, 1.0f);
    close.SetSprite("button");
    UILabel& closeText =
        AddLabel(scene, closeObject.transform(), "AdvertCloseLabel", Vector2(0.0f), 28.0f, Vector4(1.0f));
    // The standard label width of 460 would stick out of the 220 wide button.
    closeText.size = Vector2(200.0f, 60.0f);
    closeText.text = Strings::Get(LanguageKey::ADVERT_CLOSE);
    overlay.close_ = &close;
    overlay.cover_ = &cover;
    // The button sits in the tree below the overlay's own object, which is why the handler may
    // hold a plain reference to it.
    close.OnClick.Subscribe([&overlay] { overlay.CloseOnClick(); });
    coverObject.SetActive(false);
    return overlay;
}

void AdvertOverlay::Awake() {
    SceneSingleton<AdvertOverlay>::Set(this);
}

void AdvertOverlay::OnDestroy() {
    // Checked first, so that an overlay destroyed after its successor has woken does not wipe out
    // the successor's entry.
    if (SceneSingleton<AdvertOverlay>::Get() == this) SceneSingleton<AdvertOverlay>::Set(nullptr);
}

bool AdvertOverlay::covering() const {
    // From the moment the advert starts, before the card is drawn at the end of the frame.
    return Adverts::IsShowing() || (cover_ && cover_->gameObject().activeSelf());
}

// Tells what is on screen, which can lag behind the service's wish until the next LateUpdate.
bool AdvertOverlay::bannerDrawn() const {
    return banner_ && banner_->gameObject().activeSelf();
}

void AdvertOverlay::CloseOnClick() {
    if (DesktopAdverts* desktop = Adverts::Desktop()) desktop->Close();
}

void AdvertOverlay::LateUpdate() {
    // Asked for anew each frame rather than kept, so no pointer to the service outlives a change
    // of it.
    const DesktopAdverts* desktop = Adverts::Desktop();
    const bool bannerOn = desktop && desktop->bannerShown();
    // Switched only on a difference, so an unchanged banner is left alone.
    if (banner_ && banner_->gameObject().activeSelf() != bannerOn) banner_->gameObject().SetActive(bannerOn);
    const bool showing = desktop && desktop->showing().has_value();
    if (cover_ && cover_->gameObject().activeSelf() != showing) {
        cover_->gameObject().SetActive(showing);
        // No real count is -1, so a newly opened card writes its text even if the last advert
        // ended on the same number.
        shownSeconds_ = -1;
    }
    if (!showing || !countdown_) return;
    const DesktopAdverts::Showing& advert = *desktop->showing();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
    const int seconds = static_cast<int>(std::ceil(advert.secondsLeft()));
    // The text is built again only when the whole second changes, not every frame.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (advert.kind == AdvertKind::Rewarded)
        countdown_->text = Strings::Format(LanguageKey::ADVERT_ENDS_IN, std::to_string(seconds));
    else
        countdown_->text = std::to_string(seconds);
}
