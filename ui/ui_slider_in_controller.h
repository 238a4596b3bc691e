#pragma once
// The queue of slide-in notices on the in-run display (completed missions and mission sets, unlocks,
// tips, errors) and of short messages: one notice at a time slides in from the right edge, stays, and
// slides out before the next; messages show one after another in the message label.
#include <deque>
#include <string>
#include <string_view>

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
    ~UISliderInController() override;

    void QueueSlideIn(SlideIn entry);
    void OnTaskCompleted(std::string_view message);
    void OnTaskSetCompleted();
    void QueueMessage(std::string_view text);
    // The message label has faded out: the next message may show.
    void ReadyForNextMessage();

    [[nodiscard]] bool slideInActive() const { return slideInActive_; }
    [[nodiscard]] size_t queuedSlideIns() const { return queueSliderIn_.size(); }
    [[nodiscard]] std::string_view shownText() const;

  private:
    void ShowNext();
    Routine SlideRoutine();

    std::deque<SlideIn> queueSliderIn_;
    std::deque<std::string> queueMessage_;
    UIWidget* panel_ = nullptr;
    UILabel* label_ = nullptr;
    UIMessageHelper* messageHelper_ = nullptr;
    bool slideInActive_ = false;
    bool messageIsShowing_ = false;
    static inline UISliderInController* instance_ = nullptr;
    int tutorialToken_ = 0;
};
