// Conjugating dot product kernels: conj(a0) b0 + conj(a1) b1 + conj(a2) b2, one
// value per vector pair. Pointer and counter rules as for the cross product,
// except that n is the result's byte count, lowered by 10 per vector.
#pragma once

#include "../../common/extended_value.hpp"

void dotEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
             const unsigned char *br, const unsigned char *bi, Count n);
void dotFirstFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                   const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                   Count n);
void dotSecondFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                    const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                    Count n);
