/*
 * Holds one table of layer numbers, looked up by name when Init runs or, failing that, on the
 * first Instance call.
 */
#include "core/layers.h"

#include <memory>
#include <string>

#include "platform/layer_table.h"
#include "platform/log.h"
#include "platform/session_state.h"

namespace {
std::unique_ptr<Layers>& Slot() {
    static SessionStatic<std::unique_ptr<Layers>> instance;
    return instance;
}
}  // namespace

Layers::Layers()
    : Default(FindLayer("Default")),
      HitBounceOnly(FindLayer("HitBounceOnly")),
      KeepOnHelmet(FindLayer("KeepOnHelmet")),
      _3DGUI(FindLayer("3DGUI")),
      CELEBRATION(FindLayer("CELEBRATION")),
      _2DGUI(FindLayer("2DGUI")),
      _2DOVERLAY(FindLayer("2DOVERLAY")) {}

Layers& Layers::Instance() {
    if (!Slot()) Init();
    return *Slot();
}

void Layers::Init() {
    // Destroys any earlier table, so a reference kept from Instance dangles after another Init.
    Slot().reset(new Layers());
}

int Layers::FindLayer(std::string_view name) {
    const int layer = LayerTable::NameToLayer(name);
    // An unknown name is logged and the caller still receives -1.
    if (layer == -1) Log::Error("Could not find layer '" + std::string(name) + "'.");
    return layer;
}
