#pragma once

#include <array>

// First-order low-pass filter channels: the curve filter runs one per curve while graph building
// reads the data file, the column formula "=filter" runs one of its own.
namespace plotwise {

struct FilterChannel {
    double previousInput = 0;
    double previousOutput = 0;
};

// The curve filter's bank: channel i - 1 filters curve Yi (0 ... 15); 16 is spare.
constexpr int kFilterChannelCount = 17;
using FilterChannels = std::array<FilterChannel, kFilterChannelCount>;

// One step with input x and constant k (0 <= k < 1 in use, a larger k smooths more):
// y = k * y' + (1 - k) / 2 * (x + x'), the bilinear form of an RC low-pass with unit gain at zero
// frequency. The channel then remembers x and y. A reset channel starts from x' = y' = 0.
inline double FilterStep(FilterChannel& channel, double x, double k, double half) {
    const double y = k * channel.previousOutput + half * (x + channel.previousInput);
    channel.previousInput = x;
    channel.previousOutput = y;
    return y;
}
// half = (1 - k) / 2, for loops that step one channel many times with one constant.
inline double FilterStep(FilterChannel& channel, double x, double k) {
    return FilterStep(channel, x, k, (1 - k) / 2);
}

// All channels back to 0.
void ResetFilterChannels(FilterChannels& channels);

}  // namespace plotwise
