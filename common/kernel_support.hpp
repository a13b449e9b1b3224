// Helpers shared by the kernel families.
#pragma once

// Makes a partial result exist at this point, in an x87 register. Left to
// itself the compiler forms each expression where it is used, which keeps every
// operand of a vector alive at once and spills them to the stack; it costs no
// instruction beyond a possible register exchange.
inline void settle(long double &value) {
  __asm__("" : "+t"(value));
}
