/*
 * Awake builds each lane from stretched boxes: a ballast bed, two rails and a row of sleepers, all
 * children of this node. The sizes are read only while building, so LoadFields has to run first
 * and later changes to the fields move nothing.
 */
#include "presentation/scene_decor.h"

#include "platform/rendering.h"

void RailDecor::LoadFields(const SceneFields& f) {
    f.Read("length", length);
    f.Read("sleeperSpacing", sleeperSpacing);
    f.Read("lanes", lanes);
    f.Read("laneSpacing", laneSpacing);
    f.Read("railGauge", railGauge);
    f.Read("railColor", railColor);
    f.Read("sleeperColor", sleeperColor);
    f.Read("ballastColor", ballastColor);
}

void RailDecor::Awake() {
    Scene& s = scene();
    for (int lane = 0; lane < lanes; ++lane) {
        // Lane 0 lies on the node's own x and the others extend to one side: 0, 20 and 40 by
        // default.
        const float x = laneSpacing * static_cast<float>(lane);
        GameObject& ballast = s.CreateObject("Ballast", &transform());
        ballast.transform().localPosition = Vector3(x, 0.15f, length * 0.5f);
        auto& b = ballast.AddComponent<MeshRenderer>();
        b.size = Vector3(14.0f, 0.3f, length);
        b.color = ballastColor;
        for (float side : {-0.5f, 0.5f}) {
            GameObject& rail = s.CreateObject("Rail", &transform());
            rail.transform().localPosition = Vector3(x + side * railGauge, 0.9f, length * 0.5f);
            auto& r = rail.AddComponent<MeshRenderer>();
            r.size = Vector3(0.7f, 0.8f, length);
            r.color = railColor;
        }
        // A tiny, zero or negative spacing means no sleepers; without this test, a zero step would
        // keep the loop below from ending.
        if (sleeperSpacing <= 0.5f) continue;
        // Starting half a spacing in keeps both ends even: length 400 and spacing 10 give 40
        // sleepers, from z = 5 to 395.
        for (float z = sleeperSpacing * 0.5f; z < length; z += sleeperSpacing) {
            GameObject& sleeper = s.CreateObject("Sleeper", &transform());
            sleeper.transform().localPosition = Vector3(x, 0.45f, z);
            auto& r = sleeper.AddComponent<MeshRenderer>();
            r.size = Vector3(12.0f, 0.5f, 2.2f);
            r.color = sleeperColor;
        }
    }
}
