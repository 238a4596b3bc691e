#pragma once
// The save-me popup's pay button; a finished revive advert revives through it.
class SaveMeButton {
public:
    static void ReviveGameSuc() { ++revivesRequested; }
    static inline int revivesRequested = 0;
};
