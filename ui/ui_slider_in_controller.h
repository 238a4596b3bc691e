#pragma once
// The queue of slide-in notices on the in-run display (completed missions and mission sets, unlocks,
// tips, errors) and of short messages: one notice at a time slides in from the right edge, stays, and
// slides out before the next; messages show one after another in the message label. The label shows only
// while the run is being played. On the tutorial track a zone's prompt replaces whatever the label still
// says, and a crash says why the runner is going back to the checkpoint.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session_state.h"
#include "platform/ui/ui_widget.h"

class UILabel;
class UIMessageHelper;

class UISliderInController : public UIWidget {
  public:
    enum class SlideInType {
        TopRunTip,
        Task,
        TaskSet,
        Letters,
        LettersCompleteChest,
        LettersCompleteCoins,
        Unlock,
        ErrorMessage,
        ItemHunt,
        OfferWall,
        Brag,
        BundlesPack
    };
    struct SlideIn {
        std::string _payload;
        int _payloadInt = 0;
        SlideInType _type = SlideInType::Task;
    };

    float slideSeconds = 0.35f;
    float showSeconds = 2.5f;

    static UISliderInController* Instance() { return instance_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    ~UISliderInController() override;

    void QueueSlideIn(SlideIn entry);
    void OnTaskCompleted(std::string_view message);
    void OnTaskSetCompleted();
    void QueueMessage(std::string_view text);
    // The message label has faded out: the next message may show.
    void ReadyForNextMessage();
    // Shows the text at once, dropping the message on the label and any waiting behind it.
    void ShowMessageNow(std::string_view text);
    // Forgets every message, shown or waiting (a run begins or ends).
    void ClearMessages();

    [[nodiscard]] bool slideInActive() const { return slideInActive_; }
    [[nodiscard]] size_t queuedSlideIns() const { return queueSliderIn_.size(); }
    [[nodiscard]] std::string_view shownText() const;
    // The heading over the shown notice ("Mission complete!"), empty for kinds without one.
    [[nodiscard]] std::string_view shownTitle() const;
    [[nodiscard]] size_t queuedMessages() const { return queueMessage_.size(); }
    [[nodiscard]] const UIMessageHelper* messageHelper() const { return messageHelper_; }

  private:
    void ShowNext();
    // A string with room for a notice's text, from the spares when there are any.
    std::string TakeText(std::string_view text);
    Routine SlideRoutine();
    void WatchCharacter();
    // Completed missions and sets of the run slide in. The mission manager outlives scenes: one handler
    // per notification, replaced by every controller that wakes, reaches whichever controller is current.
    static void ListenToMissions();
    void ShowCrashReason();

    // Why the runner crashed last, as far as the crash message needs to say.
    enum class CrashCause { None, Barrier, Train, Water, Stumbles };

    // Mission notices come in running frames: the queue and the texts it holds keep their room, so that
    // queueing and showing one allocates nothing.
    std::vector<SlideIn> queueSliderIn_;
    std::vector<std::string> spareTexts_;
    std::deque<std::string> queueMessage_;
    UIWidget* panel_ = nullptr;
    UILabel* label_ = nullptr;
    UILabel* title_ = nullptr;
    UIMessageHelper* messageHelper_ = nullptr;
    bool slideInActive_ = false;
    bool messageIsShowing_ = false;
    static inline SessionStatic<UISliderInController*> instance_ = nullptr;
    int tutorialToken_ = 0, startedToken_ = 0, endedToken_ = 0, menuToken_ = 0;
    bool wasGoingBack_ = false;
    bool watchingCharacter_ = false;
    CrashCause lastCause_ = CrashCause::None;
    // The character's notifications outlive nothing here: its handlers check this before touching us.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
