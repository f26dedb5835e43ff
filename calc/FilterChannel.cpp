/*
 * Resets the curve filter's bank so every channel starts again from zero memories.
 */
#include "calc/FilterChannel.h"

namespace plotwise {

void ResetFilterChannels(FilterChannels& channels) {
    channels.fill(FilterChannel{});
}

}  // namespace plotwise
