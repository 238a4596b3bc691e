#pragma once
// Keeps the top-level coin lines (roofs, flight) so that the spring jump can show them and the jetpack
// can clear them.
#include <vector>

#include "platform/scene.h"

class CoinLine;

class CoinLineManager : public Component {
  public:
    static CoinLineManager* Instance() { return SceneSingleton<CoinLineManager>::Get(); }
    void Awake() override;

    void AddLine(CoinLine& line);
    void RemoveLine(CoinLine& line);
    void ToggleLines(bool active);
    void ClearTopLevelLines();
    void Reset() { topLevelPlaced.clear(); }

    std::vector<CoinLine*> topLevelPlaced;
};
