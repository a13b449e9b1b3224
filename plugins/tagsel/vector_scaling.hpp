// Scaling kernels: 3-vectors (a) times scalars (b), complex values multiplied as
// complex numbers. n is the result's byte count, lowered by 30 per result vector.
#pragma once

#include "../../common/extended_value.hpp"

void scaleEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
               const unsigned char *ai, const unsigned char *br, const unsigned char *bi, Count n);
void scaleVectorFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n);
void scaleScalarFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n);
