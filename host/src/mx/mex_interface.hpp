// libmx is built with hidden visibility. It exports the MX functions
// (matrix.h), the host's C++ entry points (mexhost.hpp), and the few internals
// libmex calls, each marked MEXHOST_FOR_MEX where it is declared: the per-call
// context, the error that ends a call, persistence and the guard-page checks.
// The host tests check that libmx exports no internal that libmex does not use.
#pragma once

#define MEXHOST_FOR_MEX __attribute__((visibility("default")))
