/*
 * Holds pointers to the laid top-level lines, hiding each as it is added and switching their coins
 * together on request.
 */
#include "track/coin_line_manager.h"

#include <algorithm>

#include "track/coin_line.h"

void CoinLineManager::Awake() {
    SceneSingleton<CoinLineManager>::Set(this);
    topLevelPlaced.reserve(64);
}

void CoinLineManager::AddLine(CoinLine& line) {
    line.ToggleCoinVisibility(false);
    topLevelPlaced.push_back(&line);
}

void CoinLineManager::RemoveLine(CoinLine& line) {
    line.ToggleCoinVisibility(true);
    std::erase(topLevelPlaced, &line);
}

void CoinLineManager::ToggleLines(bool active) {
    for (CoinLine* l : topLevelPlaced) l->ToggleCoinVisibility(active);
}

void CoinLineManager::ClearTopLevelLines() {
    for (CoinLine* l : topLevelPlaced) {
        l->ToggleCoinVisibility(true);
        // RemoveCoins leaves topLevelPlaced untouched, so the loop stays valid; a later RemoveLine
        // finds nothing to erase.
        l->RemoveCoins();
    }
    Reset();
}
