// The common path (normal operands, normal result) is forced inline, so a
// kernel loop over the arithmetic makes no function call per operation; the
// rare paths are kept out of line and out of the loop's code.
#pragma once

#if defined(__GNUC__)
#define XV_SOFT_INLINE inline __attribute__((always_inline))
#define XV_SOFT_COLD __attribute__((noinline, cold))
#else
#define XV_SOFT_INLINE inline
#define XV_SOFT_COLD
#endif
