#include <cmath>

#include "motion/rotaval/rotaval_instance.h"

namespace {

// Values below the range are brought up by adding whole periods, as many as
// this; a value further below gets the same remainder in one step instead of
// billions of additions.
constexpr int kMaxPeriodAdditions = 65536;

// c brought into [0, period) the way repeated adding and the remainder do it.
double wrapIntoPeriod(double c, double period) {
    double start = c;
    for (int added = 0; c < 0.0; ++added) {
        if (added == kMaxPeriodAdditions) {
            c = std::fmod(start, period) + period;
            break;
        }
        c += period;
    }
    return std::fmod(c, period);
}

}  // namespace

bool rangeIsUsable(const RotavalInstance& instance) {
    return static_cast<double>(instance.rangeTo) > static_cast<double>(instance.rangeFrom);
}

double cycleTime(const RotavalInstance& instance, double value) {
    double from = instance.rangeFrom, to = instance.rangeTo;
    double width = to - from;
    double c;
    if (instance.endBehaviour == kEndStop) {
        c = value > to ? to : (value < from ? from : value);
        c -= from;
    } else if (instance.endBehaviour == kEndPingPong) {
        c = wrapIntoPeriod(value - from, 2.0 * width);
        if (c > width) c = 2.0 * width - c;
    } else {
        c = wrapIntoPeriod(value - from, width);
    }
    double start = instance.cycleStart, end = instance.cycleEnd;
    return start + (end - start) * (c / width);
}
