// Every x87 register, the flags and memory: the clobber list of an asm
// statement that may use the whole register stack and leaves it empty, and
// that reads or writes memory its operands do not name. The compiler keeps
// nothing in the x87 stack across such a statement.
#pragma once

#define XV_X87_CLOBBERS \
  "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "cc", "memory"
