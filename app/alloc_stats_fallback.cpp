// Without the counting operator new (tests link the game library alone) the counter reads zero.
#include "app/alloc_stats.h"

__attribute__((weak)) std::size_t AllocStats::Count() {
    return 0;
}
__attribute__((weak)) bool AllocStats::Enabled() {
    return false;
}
