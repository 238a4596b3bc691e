#pragma once
// The save-me offer after a crash. While an in-game purchase runs, the run clock and the speed curve
// stand still.
class SaveMeManager {
public:
    static inline bool IS_PURCHASE_RUNNING_INGAME = false;
};
