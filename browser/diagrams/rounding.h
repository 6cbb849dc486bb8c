#pragma once
// The rounding of every diagram computation: to the nearest integer, halves
// to the even neighbour (37.5 gives 38, 38.5 gives 38).

#include <cmath>
#include <cstdint>

namespace vessaro {

inline std::int64_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    auto result = static_cast<std::int64_t>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
    return result;
}

}  // namespace vessaro
