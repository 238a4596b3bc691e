/*
 * Builds the second settings page in code and keeps what it shows in step with the stored options.
 * The widgets write straight to AccessibilityOptions and KeyBindings, and the change events of
 * those two lead back to ShowAll and ShowKeys, which read the stored values again. Rebinding a key
 * is a small state machine held in capturing_ and capturingSlot_: a key button's click enters
 * StartCapture, Update polls the keyboard, and Take or CancelCapture ends the wait. Build has to
 * run first; until then Open, Close and Update find nothing to work on.
 */
#include "ui/settings_options_page.h"

#include "core/strings.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/accessibility_options.h"
#include "ui/settings_popup.h"
#include "ui/ui_build.h"

namespace {
constexpr Vector4 kBoxColor{0.07f, 0.11f, 0.24f, 0.96f};
constexpr Vector4 kRowColor{1.0f, 1.0f, 1.0f, 0.07f};
constexpr Vector4 kGold{1.0f, 0.82f, 0.12f, 1.0f};
constexpr Vector4 kKeyColor{0.20f, 0.30f, 0.55f, 1.0f};
constexpr Vector4 kWaitingColor{0.85f, 0.55f, 0.10f, 1.0f};
constexpr Vector4 kPlainButton{0.2f, 0.55f, 0.95f, 1.0f};
constexpr Vector2 kTop{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kBoxWidth = 500.0f;
constexpr float kBoxHeight = 900.0f;
constexpr float kRowWidth = 460.0f;

// Indexed by AccessibilityOptions::uiScaleStep(), so the order must follow kUiScaleSteps. The
// assert below compares only the counts and would not notice two names swapped.
constexpr LanguageKey kTextSizeNames[] = {LanguageKey::SETTINGS_TEXT_SMALL, LanguageKey::SETTINGS_TEXT_NORMAL,
                                          LanguageKey::SETTINGS_TEXT_LARGE,
                                          LanguageKey::SETTINGS_TEXT_LARGEST};
static_assert(std::size(kTextSizeNames) == AccessibilityOptions::kUiScaleSteps.size());

// Indexed by the numeric value of KeyAction, so the names must stand in the order of that enum;
// again only the count is checked.
constexpr LanguageKey kMoveNames[] = {LanguageKey::SETTINGS_KEY_LEFT,   LanguageKey::SETTINGS_KEY_RIGHT,
                                      LanguageKey::SETTINGS_KEY_JUMP,   LanguageKey::SETTINGS_KEY_ROLL,
                                      LanguageKey::SETTINGS_KEY_ACTION, LanguageKey::SETTINGS_KEY_PAUSE};
static_assert(std::size(kMoveNames) == KeyBindings::kActions);

// The action must be a real move: KeyAction::Count, used here for "no move", has no entry in the
// table.
const std::string& MoveName(KeyAction action) {
    return Strings::Get(kMoveNames[static_cast<size_t>(action)]);
}

UISprite& Row(GameObject& box, std::string_view name, float y, LanguageKey label, float labelWidth = 220.0f) {
    UISprite& row =
        UIBuild::Sprite(box, name, kTop, Vector2(0.0f, y), Vector2(kRowWidth, 60.0f), "rounded", kRowColor);
    // The label's centre is worked out so that its left edge stays 16 inside the row whatever its
    // width. With 220 the centre is at -230 + 16 + 110 = -104, with 130 at -149, and both begin at
    // -214.
    UILabel& l = UIBuild::Label(row.gameObject(), std::string(name) + "Label", kCentre,
                                Vector2(-kRowWidth * 0.5f + 16.0f + labelWidth * 0.5f, 0.0f),
                                Vector2(labelWidth, 44.0f), 24.0f);
    l.text = Strings::Get(label);
    l.align = TextAlign::Left;
    return row;
}

// An on/off pill in the shape SettingsPopup::ShowToggle draws: children "<name>Icon" and "<name>Label".
UIToggle& Toggle(GameObject& row, std::string_view name) {
    GameObject& o = row.scene().CreateObject(std::string(name), &row.transform());
    UIToggle& t = o.AddComponent<UIToggle>();
    t.SetAnchor(kCentre);
    t.position = Vector2(140.0f, 0.0f);
    t.size = Vector2(150.0f, 50.0f);
    t.SetSprite("button");
    UIBuild::Sprite(o, std::string(name) + "Icon", kCentre, Vector2(-42.0f, 0.0f), Vector2(28.0f),
                    "icon_check", Vector4(1.0f));
    // Left without text: ShowToggle writes the word On or Off when ShowAll runs.
    UIBuild::Label(o, std::string(name) + "Label", kCentre, Vector2(16.0f, 0.0f), Vector2(84.0f, 40.0f),
                   22.0f);
    return t;
}

// Takes the label's size from the button, less a margin, so the button must have its final size by
// now: 150 by 50 gives a label of 138 by 44.
UILabel& ButtonLabel(UIButton& button, float fontSize) {
    UILabel& l = UIBuild::Label(button.gameObject(), button.gameObject().name + "Label", kCentre,
                                Vector2(0.0f), button.size - Vector2(12.0f, 6.0f), fontSize);
    return l;
}
}  // namespace

std::string SettingsOptionsPage::KeyButtonName(KeyAction action, int slot) {
    return "KeyButton_" + std::string(KeyBindings::ActionName(action)) + "_" + std::to_string(slot);
}

void SettingsOptionsPage::Build(GameObject& popupRoot, GameObject& firstPage) {
    // A second call would create every widget again and subscribe the handlers twice. The handlers
    // capture this, so the page must stay at the same address once built.
    if (built_) return;
    built_ = true;
    firstPage_ = &firstPage;

    // The first page's way here, above its close button.
    UIButton& more = UIBuild::Button(firstPage, "MoreOptionsButton", kTop, Vector2(0.0f, 424.0f),
                                     Vector2(300.0f, 64.0f), kPlainButton);
    more.SetSprite("button");
    ButtonLabel(more, 26.0f).text = Strings::Get(LanguageKey::SETTINGS_MORE_OPTIONS);
    more.OnClick.Subscribe([this] { Open(); });

    UISprite& box = UIBuild::Sprite(popupRoot, "OptionsBox", kCentre, Vector2(0.0f),
                                    Vector2(kBoxWidth, kBoxHeight), "rounded", kBoxColor);
    page_ = &box.gameObject();
    UIBuild::Sprite(*page_, "OptionsBoxFrame", kCentre, Vector2(0.0f), Vector2(kBoxWidth, kBoxHeight),
                    "frame", Vector4(1.0f, 1.0f, 1.0f, 0.16f));
    UILabel& title = UIBuild::Label(*page_, "OptionsTitleLabel", kTop, Vector2(0.0f, 44.0f),
                                    Vector2(440.0f, 50.0f), 36.0f, kGold);
    title.text = Strings::Get(LanguageKey::SETTINGS_MORE_OPTIONS);

    UISprite& sizeRow = Row(*page_, "TextSizeRow", 104.0f, LanguageKey::SETTINGS_TEXT_SIZE);
    textSize_ = &UIBuild::Button(sizeRow.gameObject(), "TextSizeButton", kCentre, Vector2(140.0f, 0.0f),
                                 Vector2(150.0f, 50.0f), kKeyColor);
    textSize_->SetSprite("button");
    textSizeLabel_ = &ButtonLabel(*textSize_, 22.0f);
    // The handler only changes the option. The label follows through the OnChanged subscription at
    // the end of Build, as the toggles below do.
    textSize_->OnClick.Subscribe([] { AccessibilityOptions::NextUiScaleStep(); });

    reducedMotion_ =
        &Toggle(Row(*page_, "ReducedMotionRow", 170.0f, LanguageKey::SETTINGS_REDUCED_MOTION).gameObject(),
                "ReducedMotionButton");
    reducedMotion_->OnChange.Subscribe([](bool on) { AccessibilityOptions::SetReducedMotion(on); });
    colourSafe_ =
        &Toggle(Row(*page_, "ColourSafeRow", 236.0f, LanguageKey::SETTINGS_COLOUR_SAFE).gameObject(),
                "ColourSafeButton");
    colourSafe_->OnChange.Subscribe([](bool on) { AccessibilityOptions::SetColourSafe(on); });
    leftHanded_ =
        &Toggle(Row(*page_, "LeftHandedRow", 302.0f, LanguageKey::SETTINGS_LEFT_HANDED).gameObject(),
                "LeftHandedButton");
    leftHanded_->OnChange.Subscribe([](bool on) { AccessibilityOptions::SetLeftHanded(on); });

#if !defined(__ANDROID__)
    // A keyboard's keys: phones have none.
    UILabel& keys = UIBuild::Label(*page_, "KeysTitleLabel", kTop, Vector2(0.0f, 364.0f),
                                   Vector2(440.0f, 40.0f), 28.0f, kGold);
    keys.text = Strings::Get(LanguageKey::SETTINGS_KEYS);
    // Rows are 58 apart, so six moves stand at 412 to 702. The status line sits at 762, which a
    // seventh row at 760 would run into.
    for (size_t a = 0; a < KeyBindings::kActions; ++a) {
        const auto action = static_cast<KeyAction>(a);
        UISprite& row = Row(*page_, "KeyRow_" + std::string(KeyBindings::ActionName(action)),
                            412.0f + 58.0f * static_cast<float>(a), kMoveNames[a], 130.0f);
        // Row makes every row 60 high, more than the spacing of 58; cut to 52, neighbours keep a
        // gap of 6.
        row.size.y = 52.0f;
        for (int s = 0; s < KeyBindings::kSlots; ++s) {
            // The slots are centred at 2 and 148; at 136 wide they leave 10 between them, and the
            // second ends at 216, inside the row's half width of 230. The first begins at -66,
            // clear of the label, which ends at -84 because it was given a width of only 130.
            UIButton& b = UIBuild::Button(row.gameObject(), KeyButtonName(action, s), kCentre,
                                          Vector2(2.0f + 146.0f * static_cast<float>(s), 0.0f),
                                          Vector2(136.0f, 44.0f), kKeyColor);
            b.SetSprite("button");
            keyButtons_[a][static_cast<size_t>(s)] = &b;
            keyLabels_[a][static_cast<size_t>(s)] = &ButtonLabel(b, 22.0f);
            b.OnClick.Subscribe([this, action, s] { StartCapture(action, s); });
        }
    }
    status_ = &UIBuild::Label(*page_, "KeysStatusLabel", kTop, Vector2(0.0f, 762.0f), Vector2(460.0f, 34.0f),
                              20.0f, Vector4(0.85f, 0.9f, 1.0f, 1.0f));
    UIButton& defaults = UIBuild::Button(*page_, "DefaultKeysButton", Vector2(0.5f, 1.0f),
                                         Vector2(-112.0f, -56.0f), Vector2(204.0f, 64.0f), kKeyColor);
    defaults.SetSprite("button");
    ButtonLabel(defaults, 24.0f).text = Strings::Get(LanguageKey::SETTINGS_KEY_DEFAULTS);
    // The wait ends before the reset; otherwise the next key pressed would still be bound, over
    // the defaults just restored.
    defaults.OnClick.Subscribe([this] {
        CancelCapture();
        KeyBindings::ResetToDefaults();
    });
    // Shares the bottom line with the defaults button: centres 224 apart and widths of 204 leave
    // 20 between them. Without that button, Back stands in the middle.
    const Vector2 backAt(112.0f, -56.0f);
#else
    const Vector2 backAt(0.0f, -56.0f);
#endif
    UIButton& back = UIBuild::Button(*page_, "OptionsBackButton", Vector2(0.5f, 1.0f), backAt,
                                     Vector2(204.0f, 64.0f), Vector4(0.82f, 0.26f, 0.22f, 1.0f));
    back.SetSprite("button");
    ButtonLabel(back, 24.0f).text = Strings::Get(LanguageKey::SETTINGS_BACK);
    back.OnClick.Subscribe([this] { Close(); });

    // Options changed anywhere (a test, the other page, a second window) show here at once.
    static_cast<Event<>&>(AccessibilityOptions::OnChanged).SubscribeOnce(this, [this] { ShowAll(); });
    static_cast<Event<>&>(KeyBindings::OnChanged).SubscribeOnce(this, [this] { ShowKeys(); });
    // The options have not been drawn yet at this point; Open calls ShowAll for that.
    page_->SetActive(false);
}

// A handler left on these events would call into a destroyed page. A page that was never built has
// subscribed to nothing.
SettingsOptionsPage::~SettingsOptionsPage() {
    if (!built_) return;
    static_cast<Event<>&>(AccessibilityOptions::OnChanged).Unsubscribe(this);
    static_cast<Event<>&>(KeyBindings::OnChanged).Unsubscribe(this);
}

bool SettingsOptionsPage::isOpen() const {
    return page_ && page_->activeSelf();
}

void SettingsOptionsPage::Open() {
    if (!page_) return;
    if (firstPage_) firstPage_->SetActive(false);
    page_->SetActive(true);
    // status_ is created only along with the key rows, so on Android it stays null; hence the
    // check wherever it is used.
    if (status_) status_->text.clear();
    ShowAll();
}

// The popup calls this on every Show and Hide, so it must do no harm when the page is already
// closed or was never built.
void SettingsOptionsPage::Close() {
    CancelCapture();
    if (page_) page_->SetActive(false);
    if (firstPage_) firstPage_->SetActive(true);
}

void SettingsOptionsPage::ShowAll() {
    if (!page_) return;
    if (textSizeLabel_)
        textSizeLabel_->text =
            Strings::Get(kTextSizeNames[static_cast<size_t>(AccessibilityOptions::uiScaleStep())]);
    // Pairs each toggle with its stored value. A toggle added in Build needs an entry here too, or
    // it will not follow its option.
    const struct {
        UIToggle* toggle;
        bool on;
    } toggles[] = {{reducedMotion_, AccessibilityOptions::reducedMotion()},
                   {colourSafe_, AccessibilityOptions::colourSafe()},
                   {leftHanded_, AccessibilityOptions::leftHanded()}};
    for (const auto& t : toggles) {
        if (!t.toggle) continue;
        // Set without the change event: showing an option must not store it again.
        t.toggle->value = t.on;
        SettingsPopup::ShowToggle(*t.toggle, "icon_check", "icon_close");
    }
    ShowKeys();
}

// Redraws every key button, not just one: moving the wait to another button must restore the
// first, and a swap changes two. On Android the arrays hold only nulls and each pass is skipped.
void SettingsOptionsPage::ShowKeys() {
    for (size_t a = 0; a < KeyBindings::kActions; ++a)
        for (int s = 0; s < KeyBindings::kSlots; ++s) {
            UILabel* label = keyLabels_[a][static_cast<size_t>(s)];
            UIButton* button = keyButtons_[a][static_cast<size_t>(s)];
            if (!label || !button) continue;
            const auto action = static_cast<KeyAction>(a);
            // With no wait, capturing_ is KeyAction::Count and matches no move. capturingSlot_
            // keeps its old value then, so it means nothing by itself.
            const bool waiting = capturing_ == action && capturingSlot_ == s;
            // Waiting reads in words as well as in the button's colour.
            const Key key = KeyBindings::key(action, s);
            label->text = waiting            ? Strings::Get(LanguageKey::SETTINGS_PRESS_A_KEY)
                          : key == Key::None ? std::string("-")
                                             : std::string(KeyName(key));
            button->color = waiting ? kWaitingColor : kKeyColor;
        }
}

const std::string& SettingsOptionsPage::status() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return status_ ? status_->text : none;
}

// A click on another key button during a wait simply moves the wait there; no key has been bound
// yet, so nothing needs undoing.
void SettingsOptionsPage::StartCapture(KeyAction action, int slot) {
    capturing_ = action;
    capturingSlot_ = slot;
    // Stamped here as well because Update may already have run this frame when the click arrives.
    // A stamp on frame 100 makes KeyTakenThisFrame true on frames 100 and 101.
    SettingsPopup::keyWaitFrame = Time::frameCount();
    if (status_) status_->text = Strings::Get(LanguageKey::SETTINGS_PRESS_A_KEY);
    ShowKeys();
}

void SettingsOptionsPage::CancelCapture() {
    // Leaving early when no button waits also keeps a message from Take on the status line.
    if (!capturing()) return;
    capturing_ = KeyAction::Count;
    if (status_) status_->text.clear();
    ShowKeys();
}

void SettingsOptionsPage::Update() {
    if (!capturing()) return;
    // While it waits, and on the frame it takes a key, the keys belong to this page, not to the menus
    // behind it. Stamped every frame, so that a page gone without closing frees them by itself.
    SettingsPopup::keyWaitFrame = Time::frameCount();
    // Tested before the scan, so Escape cancels the wait and cannot be bound from this page.
    if (Input::GetKeyDown(Key::Escape)) return CancelCapture();
    // Stops at the first hit: if two keys go down on the same frame, the one with the lower value
    // is taken.
    for (size_t k = 1; k < static_cast<size_t>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (Input::GetKeyDown(key)) return Take(key);
    }
}

void SettingsOptionsPage::Take(Key key) {
    const KeyAction action = capturing_;
    const int slot = capturingSlot_;
    // Asked before Bind, which can change who holds the key; the messages below need the earlier
    // holder.
    const KeyAction holder = KeyBindings::ActionOf(key);
    // Cleared before Bind, so that a redraw set off by the binding change does not draw this
    // button as still waiting.
    capturing_ = KeyAction::Count;
    const KeyBindings::BindResult result = KeyBindings::Bind(action, slot, key);
    if (status_) {
        switch (result) {
            case KeyBindings::BindResult::Swapped:
                // If the move itself already held the key, no other move has been affected and
                // there is nobody to name.
                status_->text = holder == action
                                    ? std::string()
                                    : Strings::Format(LanguageKey::SETTINGS_KEY_SWAPPED, MoveName(holder));
                break;
            case KeyBindings::BindResult::Refused:
                // A refusal with no holder names the key; otherwise it names the move that has it.
                status_->text = holder == KeyAction::Count
                                    ? Strings::Format(LanguageKey::SETTINGS_KEY_KEPT, KeyName(key))
                                    : Strings::Format(LanguageKey::SETTINGS_KEY_REFUSED, MoveName(holder));
                break;
            default:
                // Removes the prompt that StartCapture put there.
                status_->text.clear();
                break;
        }
    }
    // Needed even if the bindings did not change: without a change event, a refused key would
    // leave the button showing its prompt.
    ShowKeys();
}
