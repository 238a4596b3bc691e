#include "ui/ui_slider_in_controller.h"

#include <algorithm>
#include <cstdio>

#include "audio/sound_manager.h"
#include "character/character.h"
#include "core/game.h"
#include "core/strings.h"
#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "track/tutorial.h"
#include "ui/ui_base_screen.h"
#include "ui/ui_message_helper.h"
#include "ui/ui_screen_controller.h"

namespace {
const AudioClipInfo kSlideSound{"slide_in", 0.95f, 1.05f, 0.45f, 0.55f};
const AudioClipInfo kMissionSound{"mission_complete", 1.0f, 1.0f, 0.7f, 0.8f};
}  // namespace

namespace {
constexpr float kOffRight = 600.0f;  // reference pixels beyond the panel's place
constexpr size_t kQueueRoom = 16;    // notices waiting at once without the queue growing
constexpr size_t kTextRoom = 160;    // characters of a notice held without its string growing
}  // namespace

void UISliderInController::Awake() {
    if (!instance_) instance_ = this;
    ListenToMissions();
    queueSliderIn_.reserve(kQueueRoom);
    spareTexts_.reserve(kQueueRoom + 1);
    for (size_t i = 0; i < kQueueRoom; ++i) {
        spareTexts_.emplace_back();
        spareTexts_.back().reserve(kTextRoom);
    }
    // The tutorial's zones speak through the message label; each zone's prompt is about what comes now, so
    // it does not wait behind an older one (the runner covers a zone in about two seconds).
    tutorialToken_ =
        Tutorial::OnQueueMessage.Subscribe([this](const std::string& text) { ShowMessageNow(text); });
    // Messages belong to the run they were said in.
    startedToken_ = Game::OnGameStarted.Subscribe([this] { ClearMessages(); });
    endedToken_ = Game::OnGameEnded.Subscribe([this] { ClearMessages(); });
    menuToken_ = Game::OnMenuScreenShown.Subscribe([this] { ClearMessages(); });
    if (Transform* p = UIBaseScreen::FindObject(transform(), "SlideInPanel"))
        panel_ = p->gameObject.GetComponent<UIWidget>();
    if (Transform* l = UIBaseScreen::FindObject(transform(), "SlideInLabel"))
        label_ = l->gameObject.GetComponent<UILabel>();
    if (Transform* t = UIBaseScreen::FindObject(transform(), "SlideInTitle"))
        title_ = t->gameObject.GetComponent<UILabel>();
    if (label_) label_->text.reserve(kTextRoom);
    if (title_) title_->text.reserve(kTextRoom);
    if (Transform* m = UIBaseScreen::FindObject(transform(), "MessageLabel"))
        messageHelper_ = m->gameObject.GetComponent<UIMessageHelper>();
    if (messageHelper_) messageHelper_->onFadedOut = [this] { ReadyForNextMessage(); };
    if (panel_) {
        panel_->position.x = kOffRight;
        panel_->gameObject().SetActive(false);
    }
}

void UISliderInController::OnEnable() {
    // The display comes up with each run: it listens to the manager of now, whatever became of an older one.
    if (instance_ == this) ListenToMissions();
    // Hiding the display stopped a slide half way: the queue goes on from the next entry.
    if (slideInActive_) {
        slideInActive_ = false;
        if (panel_) panel_->gameObject().SetActive(false);
        ShowNext();
    }
}

UISliderInController::~UISliderInController() {
    if (instance_ == this) instance_ = nullptr;
    if (tutorialToken_) Tutorial::OnQueueMessage.Unsubscribe(tutorialToken_);
    if (startedToken_) Game::OnGameStarted.Unsubscribe(startedToken_);
    if (endedToken_) Game::OnGameEnded.Unsubscribe(endedToken_);
    if (menuToken_) Game::OnMenuScreenShown.Unsubscribe(menuToken_);
    *alive_ = false;
}

void UISliderInController::ListenToMissions() {
    TasksManager& tasks = TasksManager::Instance();
    // A fixed key: a rebuilt scene's controller replaces the handlers rather than adding to them, and
    // nothing here ever points at a controller that is gone.
    static const char key = 0;
    // Only the run's completions: one at the menu (a celebration's coins) is not news for the next run.
    const auto inRun = [] {
        const Game* game = Game::Instance();
        return game && game->IsInGame.Value();
    };
    tasks.onTaskComplete.SubscribeOnce(&key, [inRun](const std::string& message) {
        if (UISliderInController* c = Instance(); c && inRun()) c->OnTaskCompleted(message);
    });
    tasks.onTaskSetComplete.SubscribeOnce(&key, [inRun] {
        if (UISliderInController* c = Instance(); c && inRun()) c->OnTaskSetCompleted();
    });
}

void UISliderInController::WatchCharacter() {
    Character* character = Character::Instance();
    if (watchingCharacter_ || !character) return;
    watchingCharacter_ = true;
    // Both handlers stay with the character for the scene's life; the flag keeps them harmless after us.
    character->OnCriticalHit.Subscribe([this, alive = alive_](Character_CriticalHitType type) {
        if (!*alive) return;
        switch (type) {
            case Character_CriticalHitType::Barrier:
                lastCause_ = CrashCause::Barrier;
                break;
            case Character_CriticalHitType::Train:
            case Character_CriticalHitType::MovingTrain:
                lastCause_ = CrashCause::Train;
                break;
            case Character_CriticalHitType::FallIntoWater:
                lastCause_ = CrashCause::Water;
                break;
            case Character_CriticalHitType::None:
                lastCause_ = CrashCause::None;
                break;
        }
    });
    // Raised before the character marks itself stumbling: stumbling already means this is the second.
    character->OnStumble.Subscribe(
        [this, alive = alive_, character](Character::StumbleType, Character::StumbleHorizontalHit,
                                          Character::StumbleVerticalHit, const std::string&) {
            if (*alive && character->IsStumbling()) lastCause_ = CrashCause::Stumbles;
        });
}

void UISliderInController::Update() {
    WatchCharacter();
    const Game* game = Game::Instance();
    if (!game) return;
    // A crash on the tutorial track sends the runner back instead of ending the run: say why at once.
    if (game->goingBackToCheckpoint && !wasGoingBack_) ShowCrashReason();
    wasGoingBack_ = game->goingBackToCheckpoint;
    if (!messageHelper_) return;
    // The label speaks to a player who is running: not over a paused run, its count-down (input waits for
    // it), the save-me decision or any popup.
    const UIScreenController* ui = UIScreenController::Instance();
    const bool popupShown = ui && !ui->GetCurrentPopupName().empty();
    const bool played = IsPlaying(game->Phase()) && !game->isPaused() && !popupShown;
    messageHelper_->SetTemporaryHidden(!played);
}

void UISliderInController::ShowCrashReason() {
    LanguageKey key = LanguageKey::INGAME_UI_TUTORIAL_CRASH;
    switch (lastCause_) {
        case CrashCause::Barrier:
            key = LanguageKey::INGAME_UI_TUTORIAL_CRASH_BARRIER;
            break;
        case CrashCause::Train:
            key = LanguageKey::INGAME_UI_TUTORIAL_CRASH_TRAIN;
            break;
        case CrashCause::Water:
            key = LanguageKey::INGAME_UI_TUTORIAL_CRASH_WATER;
            break;
        case CrashCause::Stumbles:
            key = LanguageKey::INGAME_UI_TUTORIAL_CRASH_STUMBLES;
            break;
        case CrashCause::None:
            break;
    }
    lastCause_ = CrashCause::None;
    ShowMessageNow(Strings::Get(key));
}

std::string_view UISliderInController::shownText() const {
    return slideInActive_ && label_ ? std::string_view(label_->text) : std::string_view();
}

std::string_view UISliderInController::shownTitle() const {
    return slideInActive_ && title_ ? std::string_view(title_->text) : std::string_view();
}

void UISliderInController::QueueSlideIn(SlideIn entry) {
    // Kinds without a panel of their own would hold the queue up: they are not queued.
    if (entry._type == SlideInType::Letters || entry._type == SlideInType::ItemHunt) return;
    queueSliderIn_.push_back(std::move(entry));
    if (!slideInActive_) ShowNext();
}

std::string UISliderInController::TakeText(std::string_view text) {
    std::string out;
    if (!spareTexts_.empty()) {
        out = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    out.assign(text);
    return out;
}

void UISliderInController::OnTaskCompleted(std::string_view message) {
    QueueSlideIn(SlideIn{TakeText(message), 0, SlideInType::Task});
}

void UISliderInController::OnTaskSetCompleted() {
    TasksManager::Instance().PlayerDidThis(TaskTarget::ReachTaskSet, 1, -1);
    QueueSlideIn(SlideIn{TakeText({}), PlayerInfo::Instance().rawMultiplier(), SlideInType::TaskSet});
}

void UISliderInController::ShowNext() {
    if (queueSliderIn_.empty() || !panel_ || !label_ || !gameObject().activeInHierarchy()) return;
    SlideIn entry = std::move(queueSliderIn_.front());
    queueSliderIn_.erase(queueSliderIn_.begin());
    if (entry._type == SlideInType::TaskSet) {
        // "Score multiplier x{0}", written into the label's own room.
        label_->text = Strings::Get(LanguageKey::SLIDEIN_NEW_MULTIPLIER);
        if (const size_t at = label_->text.find("{0}"); at != std::string::npos) {
            char digits[16];
            const int n = std::snprintf(digits, sizeof digits, "%d", entry._payloadInt);
            label_->text.replace(at, 3, digits, static_cast<size_t>(std::max(n, 0)));
        }
    } else {
        label_->text = entry._payload;
    }
    // The text's room goes back for the next notice.
    entry._payload.clear();
    if (spareTexts_.size() < spareTexts_.capacity()) spareTexts_.push_back(std::move(entry._payload));
    if (title_) {
        const LanguageKey heading = entry._type == SlideInType::Task ? LanguageKey::SLIDEIN_TASK_COMPLETE
                                    : entry._type == SlideInType::TaskSet
                                        ? LanguageKey::SLIDEIN_TASK_SET_COMPLETE
                                        : LanguageKey::NULL_KEY;
        if (heading == LanguageKey::NULL_KEY)
            title_->text.clear();
        else
            title_->text = Strings::Get(heading);
    }
    slideInActive_ = true;
    panel_->gameObject().SetActive(true);
    SoundManager::PlayAudioClip(entry._type == SlideInType::Task || entry._type == SlideInType::TaskSet
                                    ? kMissionSound
                                    : kSlideSound);
    StartCoroutine(SlideRoutine());
}

Routine UISliderInController::SlideRoutine() {
    const Vector2 home(0.0f, panel_->position.y);
    panel_->position.x = kOffRight;
    UITween::Position(*panel_, home, slideSeconds);
    float t = slideSeconds + showSeconds;
    while (t > 0.0f) {
        t -= Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    UITween::Position(*panel_, Vector2(kOffRight, home.y), slideSeconds);
    t = slideSeconds;
    while (t > 0.0f) {
        t -= Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    panel_->gameObject().SetActive(false);
    slideInActive_ = false;
    ShowNext();
}

void UISliderInController::QueueMessage(std::string_view text) {
    queueMessage_.emplace_back(text);
    if (!messageIsShowing_) ReadyForNextMessage();
}

void UISliderInController::ShowMessageNow(std::string_view text) {
    queueMessage_.clear();
    messageIsShowing_ = false;
    QueueMessage(text);
}

void UISliderInController::ClearMessages() {
    queueMessage_.clear();
    messageIsShowing_ = false;
    lastCause_ = CrashCause::None;
    wasGoingBack_ = false;
    if (messageHelper_) messageHelper_->DisableShowLabel();
}

void UISliderInController::ReadyForNextMessage() {
    messageIsShowing_ = false;
    if (queueMessage_.empty() || !messageHelper_) return;
    messageIsShowing_ = true;
    messageHelper_->ShowMessage(queueMessage_.front(), false);
    queueMessage_.pop_front();
}
