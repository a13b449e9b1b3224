// Cross product kernels: r = a x b for every vector pair, the first operand the
// left factor. Blocks are packed extended values; an imaginary pointer is null
// for a real operand or result. n is the result's byte count, lowered by 30 per
// vector; the first vector is always handled.
#pragma once

#include "../../common/extended_value.hpp"

void crossEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
               const unsigned char *ai, const unsigned char *br, const unsigned char *bi, Count n);
void crossFirstFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                     const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                     Count n);
void crossSecondFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n);
