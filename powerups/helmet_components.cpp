#include "platform/log.h"
#include "platform/scene_loader.h"
#include "powerups/helmet.h"
#include "powerups/powerup_components.h"
#include "presentation/helmet_crash_effect.h"
#include "track/tutorial.h"

namespace {
// The board's scene data on the character: its selection of board models per helmet type, sounds and
// timings. The board itself is the run controller's attachment; this hands it what the scene gives.
class HelmetSceneData : public Component, public SceneLoadable {
  public:
    ~HelmetSceneData() override {
        static_cast<Event<bool>&>(Tutorial::OnAllowHelmet).Unsubscribe(static_cast<const void*>(this));
    }
    void LoadFields(const SceneFields& fields) override {
        if (Helmet* helmet = Helmet::Instance())
            helmet->LoadFields(fields);
        else
            Log::Error(fields.context() + ": a helmet board needs the run controller in the scene");
    }
    void Awake() override {
        // The tutorial's zones say where a board may start.
        static_cast<Event<bool>&>(Tutorial::OnAllowHelmet).SubscribeOnce(this, [](bool allow) {
            if (Helmet* helmet = Helmet::Instance()) helmet->isAllowed = allow;
        });
    }
};
}  // namespace

void RegisterHelmetComponents() {
    ComponentRegistry::Register<HelmetSceneData>("Helmet");
    ComponentRegistry::Register<HelmetCrashEffect>("HelmetCrashEffect");
}
