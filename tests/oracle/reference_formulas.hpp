// Every plug-in's result for one vector (pair), built from the exact model one
// operation at a time, in the groupings and operand order the plug-ins promise.
// An imaginary pointer is null for a real operand; imaginary outputs are
// written exactly when at least one operand is complex.
#pragma once

#include "x87_model.hpp"

namespace oracle {

void crossReference(const X80 ar[3], const X80 *ai, const X80 br[3], const X80 *bi, X80 cr[3],
                    X80 ci[3]);
void dotReference(const X80 ar[3], const X80 *ai, const X80 br[3], const X80 *bi, X80 &dr, X80 &di);
// One vector a times one scalar b.
void scaleReference(const X80 ar[3], const X80 *ai, const X80 &br, const X80 *bi, X80 cr[3],
                    X80 ci[3]);
// Component-wise sum, left + right for each component.
void addReference(const X80 left[3], const X80 right[3], X80 sum[3]);
X80 squaredNormReference(const X80 r[3], const X80 *i);
X80 lengthReference(const X80 r[3], const X80 *i);

}  // namespace oracle
