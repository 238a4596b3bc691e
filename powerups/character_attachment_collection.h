#pragma once
// powerups/ belongs to the run layer (with core/, character/, track/, presentation/): the power-ups are
// run states and attachments of the runner, stepped by the run controller. It may include that layer and
// the layers below it (progression, profile, catalogues, text, audio, store, platform); never ui/ or app/.
//
// The run's timed power-ups. The collection holds one attachment of every registered kind that is an
// attachment (see attachment_kinds.cpp: adding a kind is one line there, which also tells the run
// statistics how its timer behaves) and steps the active ones once per frame, in the order they were
// added.
#include <memory>
#include <vector>

#include "powerups/character_attachment.h"

class CoinMagnet;
class Helmet;
class ScoreDoubler;
class SuperShoes;

class CharacterAttachmentCollection {
  public:
    CharacterAttachmentCollection();
    ~CharacterAttachmentCollection();

    // Starts the attachment, or restarts it with a fresh routine when it is already active. The routine's
    // first step runs at the next Update.
    void Add(CharacterAttachment& attachment);
    [[nodiscard]] bool IsActive(const CharacterAttachment& attachment) const;
    void Update();
    void PauseInFlypackMode();
    void PauseAll();
    void ResumeAll();
    void ResetAll();
    void StopAll();
    void StopAllSilent();

    // The one attachment of a kind, or null when the kind is not registered.
    [[nodiscard]] CharacterAttachment* ForType(PropType type) const;
    template <typename T>
    [[nodiscard]] T& Get() const {
        for (const auto& a : kinds_)
            if (auto* t = dynamic_cast<T*>(a.get())) return *t;
        return Missing<T>();
    }
    CoinMagnet& coinMagnet() { return *coinMagnet_; }
    ScoreDoubler& scoreDoubler() { return *scoreDoubler_; }
    SuperShoes& superShoes() { return *superShoes_; }
    Helmet& helmet() { return *helmet_; }

    // The active attachments, in the order they were added.
    [[nodiscard]] const std::vector<CharacterAttachment*>& modifiers() const { return modifiers_; }
    [[nodiscard]] const std::vector<std::unique_ptr<CharacterAttachment>>& kinds() const { return kinds_; }

  private:
    template <typename T>
    [[noreturn]] static T& Missing();
    std::vector<std::unique_ptr<CharacterAttachment>> kinds_;
    std::vector<CharacterAttachment*> modifiers_;
    std::vector<CharacterAttachment*> finished_;
    CoinMagnet* coinMagnet_ = nullptr;
    ScoreDoubler* scoreDoubler_ = nullptr;
    SuperShoes* superShoes_ = nullptr;
    Helmet* helmet_ = nullptr;
};

template <typename T>
T& CharacterAttachmentCollection::Missing() {
    // Every kind the game names is registered in attachment_kinds.cpp; asking for another is a
    // programming error caught at the first run of any test.
    std::abort();
}
