/*
 * Owns one attachment per creatable kind and steps the active ones. Add lists an attachment and
 * gives it a fresh routine; Update steps those not paused and drops those whose routine has ended.
 * The stop calls only set a flag for the routine to act on, so a paused attachment stays listed
 * until it is resumed and stepped.
 */
#include "powerups/character_attachment_collection.h"

#include <algorithm>

#include "powerups/attachment_kinds.h"
#include "powerups/coin_magnet.h"
#include "powerups/helmet.h"
#include "powerups/score_doubler.h"
#include "powerups/super_shoes.h"

CharacterAttachmentCollection::CharacterAttachmentCollection() {
    for (const AttachmentKind& kind : AttachmentKinds())
        if (kind.create) kinds_.push_back(kind.create());
    // An attachment is listed at most once, so this capacity suffices for all owned ones and
    // adding them never reallocates.
    modifiers_.reserve(kinds_.size());
    finished_.reserve(kinds_.size());
    // Get aborts when no attachment has the asked type, so these four kinds must keep their create
    // functions in the table.
    coinMagnet_ = &Get<CoinMagnet>();
    scoreDoubler_ = &Get<ScoreDoubler>();
    superShoes_ = &Get<SuperShoes>();
    helmet_ = &Get<Helmet>();
}

CharacterAttachmentCollection::~CharacterAttachmentCollection() = default;

CharacterAttachment* CharacterAttachmentCollection::ForType(PropType type) const {
    for (const auto& a : kinds_)
        if (a->type() == type) return a.get();
    return nullptr;
}

void CharacterAttachmentCollection::Add(CharacterAttachment& attachment) {
    if (!IsActive(attachment))
        modifiers_.push_back(&attachment);
    else
        attachment.Reset();
    attachment.current = attachment.Begin();
}

bool CharacterAttachmentCollection::IsActive(const CharacterAttachment& attachment) const {
    return std::ranges::find(modifiers_, &attachment) != modifiers_.end();
}

void CharacterAttachmentCollection::Update() {
    if (modifiers_.empty()) return;
    finished_.clear();
    // By index: a routine may add an attachment while it steps.
    for (size_t i = 0; i < modifiers_.size(); ++i) {
        CharacterAttachment* a = modifiers_[i];
        if (!a->isPaused && !a->current.Step()) finished_.push_back(a);
    }
    // Erased only after the loop, so indices do not shift: with A, B, C active and A ending, B
    // still steps this frame.
    for (CharacterAttachment* a : finished_) std::erase(modifiers_, a);
}

void CharacterAttachmentCollection::PauseInFlypackMode() {
    for (CharacterAttachment* a : modifiers_)
        if (a->ShouldPauseInFlypack()) a->Pause();
}

void CharacterAttachmentCollection::PauseAll() {
    for (CharacterAttachment* a : modifiers_) a->Pause();
}

void CharacterAttachmentCollection::ResumeAll() {
    for (CharacterAttachment* a : modifiers_) a->Resume();
}

// Empties the list at once, unlike the stop calls: the routines get no further step in which to
// end by themselves.
void CharacterAttachmentCollection::ResetAll() {
    for (CharacterAttachment* a : modifiers_) a->Reset();
    modifiers_.clear();
}

void CharacterAttachmentCollection::StopAll() {
    for (CharacterAttachment* a : modifiers_) a->stop = CharacterAttachment::StopFlag::Stop;
}

void CharacterAttachmentCollection::StopAllSilent() {
    for (CharacterAttachment* a : modifiers_) a->stop = CharacterAttachment::StopFlag::StopSilent;
}
