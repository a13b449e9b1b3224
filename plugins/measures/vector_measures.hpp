// Length and squared norm of every 3-vector: one real value per vector. The
// imaginary pointer is null for a real operand; count is ten per vector (the
// destination's byte count), lowered by 10 per vector.
#pragma once

#include "../../common/extended_value.hpp"

void measureLengths(unsigned char *destination, const unsigned char *real,
                    const unsigned char *imaginary, Count count);
void measureSquaredNorms(unsigned char *destination, const unsigned char *real,
                         const unsigned char *imaginary, Count count);
