#pragma once
// The anchor of a model that comes towards the character along the anchor's lane: moving coins and moving
// trains. While its piece is live the model closes in at speed times the character's own speed, so that it
// reaches its anchor exactly when the character does; on auto-pilot (after the character has died) it
// drives on by itself at the run's speed. Each kind keeps its own list of the live ones.
#include <algorithm>
#include <vector>

#include "platform/scene.h"

class Game;

class Oncoming : public Component {
  public:
    bool autoPilot = false;
    float speed = 1.0f;

  protected:
    // The character's distance along the track (0 without a character).
    [[nodiscard]] static float CharacterZ();
    // How far ahead of its anchor the model is while closing in.
    [[nodiscard]] float ApproachOffset() const;

    // The piece went live: into the live list (once), updating, closing in.
    template <class T>
    void StartOncoming(std::vector<T*>& live) {
        T* self = static_cast<T*>(this);
        if (std::find(live.begin(), live.end(), self) == live.end()) live.push_back(self);
        SetEnabled(true);
        autoPilot = false;
    }
    // The piece was removed: out of the live list, no longer updating.
    template <class T>
    void StopOncoming(std::vector<T*>& live) {
        std::erase(live, static_cast<T*>(this));
        SetEnabled(false);
    }
    // One frame of the model, closing in or driving on by itself.
    void MoveModel(Transform& model);

    // The character has died: the live ones whose front (front(one), a distance along the track) is less
    // than distance ahead of the character drive on by themselves.
    template <class T, class Front>
    static void StartAutoPilot(const std::vector<T*>& live, float distance, Front front) {
        const float z = CharacterZ();
        for (T* one : live)
            if (front(*one) - z < distance) one->autoPilot = true;
    }

    Game* game_ = nullptr;
};
