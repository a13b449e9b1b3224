// The class's real element-wise runs on SIMD lanes (elementwise_simd.cpp),
// dispatched at run time to the best target the machine runs: out value k =
// a value k OP b value k for `count` values, each operand moving stepA or
// stepB bytes a value (0 or kValueBytes), the results contiguous.
#pragma once

#include "extended_value.hpp"

using LaneRun = void(unsigned char *out, const unsigned char *a, Count stepA,
                     const unsigned char *b, Count stepB, Count count);

LaneRun addRunSimd;
LaneRun subtractRunSimd;
LaneRun multiplyRunSimd;
