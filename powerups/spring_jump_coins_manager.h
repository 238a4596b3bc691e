#pragma once
// The coin rows along a spring jump's arc, one coin over each lane per row, borrowed from the shared pool.
// Each jump of a chain places its rows into a set of its own and gives back only that set, so the clean-up
// of one jump never takes the coins the next jump has just placed.
#include <array>
#include <vector>

#include "platform/scene.h"

class SpringJumpCoinsManager : public Component {
  public:
    // Sets in use at once: a jump's set is released 100 units past its end, so at most two overlap; the
    // spare ones cover a jetpack or a roll that cuts jumps short.
    static constexpr int kSets = 4;
    static constexpr int kCoinsPerSet = 64;
    // One jump's set: the slot and which use of the slot it was, so a slot reused by a later jump is
    // never released by an earlier jump's clean-up.
    struct SetId {
        int index = -1;
        unsigned order = 0;
    };

    SpringJumpCoinsManager();

    // Starts a new set for a jump; later rows go into it. When every set is still held, the oldest is
    // given back first.
    SetId BeginJump();
    void placeRow(float z, float height);
    void MoveCoin(const Vector3& position);
    // Gives back the coins of one jump's set (a set already given back stays empty).
    void ReleaseCoins(SetId set);
    // Gives back every set: the run is left.
    void ReleaseCoins();
    void ReleaseSlot(int index);

    // The coins of the set being placed into.
    [[nodiscard]] const std::vector<GameObject*>& coins() const {
        return sets_[static_cast<size_t>(current_)].coins;
    }
    [[nodiscard]] const std::vector<GameObject*>& CoinsOf(SetId set) const;
    [[nodiscard]] int CoinsLent() const;

  private:
    struct Set {
        std::vector<GameObject*> coins;
        bool held = false;
        unsigned order = 0;
    };
    std::array<Set, kSets> sets_;
    int current_ = 0;
    unsigned nextOrder_ = 1;
};
