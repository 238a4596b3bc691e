/*
 * Enters the component classes of the track in the registry, each under a string equal to its
 * class name. The includes supply the class definitions that the Register template is instantiated
 * with.
 */
#include "track/track_components.h"

#include "platform/scene_loader.h"
#include "track/coin.h"
#include "track/coin_jump_curve.h"
#include "track/coin_line.h"
#include "track/coin_line_manager.h"
#include "track/coin_placeholder.h"
#include "track/coin_pool.h"
#include "track/flag_object.h"
#include "track/mirror.h"
#include "track/moving_coin.h"
#include "track/moving_train.h"
#include "track/pickup_rotate.h"
#include "track/randomizer_hold.h"
#include "track/randomizer_one.h"
#include "track/randomizer_target.h"
#include "track/selector_offset.h"
#include "track/track.h"
#include "track/track_ground.h"
#include "track/track_object.h"
#include "track/track_piece.h"
#include "track/tutorial.h"

// A new track component needs both its include and a line here to be registered by this function.
// Randomizer has no line of its own: it is abstract, and its concrete selectors are entered
// instead. Likewise Oncoming is only the shared base of the moving kinds. The string is separate
// from the class name, so renaming a class does not change the name it is registered under.
void RegisterTrackComponents() {
    ComponentRegistry::Register<Track>("Track");
    ComponentRegistry::Register<TrackPiece>("TrackPiece");
    ComponentRegistry::Register<TrackObject>("TrackObject");
    ComponentRegistry::Register<TrackGround>("TrackGround");
    ComponentRegistry::Register<RandomizerOne>("RandomizerOne");
    ComponentRegistry::Register<RandomizerTarget>("RandomizerTarget");
    ComponentRegistry::Register<RandomizerHold>("RandomizerHold");
    ComponentRegistry::Register<SelectorOffset>("SelectorOffset");
    ComponentRegistry::Register<FlagObject>("FlagObject");
    ComponentRegistry::Register<Mirror>("Mirror");
    ComponentRegistry::Register<MovingTrain>("MovingTrain");
    ComponentRegistry::Register<MovingCoin>("MovingCoin");
    ComponentRegistry::Register<CoinPool>("CoinPool");
    ComponentRegistry::Register<Coin>("Coin");
    ComponentRegistry::Register<CoinLine>("CoinLine");
    ComponentRegistry::Register<CoinLineManager>("CoinLineManager");
    ComponentRegistry::Register<CoinJumpCurve>("CoinJumpCurve");
    ComponentRegistry::Register<CoinPlaceholder>("CoinPlaceholder");
    ComponentRegistry::Register<PickupRotate>("PickupRotate");
    ComponentRegistry::Register<Tutorial>("Tutorial");
}
