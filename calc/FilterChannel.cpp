#include "calc/FilterChannel.h"

namespace plotwise {

double FilterStep(FilterChannel& channel, double x, double k) {
    const double y = k * channel.previousOutput + (1 - k) / 2 * (x + channel.previousInput);
    channel.previousInput = x;
    channel.previousOutput = y;
    return y;
}

void ResetFilterChannels(FilterChannels& channels) {
    channels.fill(FilterChannel{});
}

}  // namespace plotwise
