// The arithmetics a kernel can compute with, and a kernel family's table of
// kernels for each. Kernel bodies are templates over the arithmetic's value
// type, so each operation order is written once: the x87's own long double
// where the machine has the unit, the portable software type everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "extended_value.hpp"
#include "soft_extended/soft_extended.hpp"

// In the order of every kernel table.
enum class Arithmetic { x87, software, simd };
inline constexpr std::size_t kArithmetics = 3;
inline constexpr Arithmetic kAllArithmetics[kArithmetics] = {Arithmetic::x87, Arithmetic::software,
                                                             Arithmetic::simd};
// The names XV_ARITHMETIC takes.
inline constexpr const char *kArithmeticNames[kArithmetics] = {"x87", "software", "simd"};

constexpr std::size_t indexOf(Arithmetic arithmetic) {
  return static_cast<std::size_t>(arithmetic);
}

// Whether this build has kernels of the arithmetic. Every build has SIMD
// kernels: the SIMD library always compiles a scalar target too.
constexpr bool hasKernels(Arithmetic arithmetic) {
  return arithmetic != Arithmetic::x87 || XV_HAVE_X87;
}

// The arithmetics this build has kernels of, in table order. The first is the
// reference whose bits every other must give: the x87, where there is one.
inline std::vector<Arithmetic> builtArithmetics() {
  std::vector<Arithmetic> built;
  for (Arithmetic arithmetic : kAllArithmetics) {
    if (hasKernels(arithmetic)) built.push_back(arithmetic);
  }
  return built;
}

// The value type of the software arithmetic. The x87's is long double, which
// only names the x87 format where XV_HAVE_X87 is set.
using SoftwareReal = softext::SoftExtended;

// What the SIMD arithmetic computes with where a family or variant has no SIMD
// kernel: the x87 where there is one, the software arithmetic elsewhere.
#if XV_HAVE_X87
using FallbackReal = long double;
#else
using FallbackReal = SoftwareReal;
#endif

// A family's kernels (a function pointer or a struct of them) per arithmetic;
// null where this build has no kernels of that arithmetic.
template <class Kernels>
using KernelTable = std::array<Kernels, kArithmetics>;

// The table of one family: make(Real{}) gives its kernels on the value type
// Real (a generic lambda takes it as decltype of its argument), and is asked
// for every arithmetic this build has; the SIMD entry is the fallback's.
template <class Make>
constexpr auto kernelTable(Make make) {
  KernelTable<decltype(make(SoftwareReal{}))> table{};
#if XV_HAVE_X87
  table[indexOf(Arithmetic::x87)] = make(0.0L);
#endif
  table[indexOf(Arithmetic::software)] = make(SoftwareReal{});
  table[indexOf(Arithmetic::simd)] = make(FallbackReal{});
  return table;
}

// The same table with a family's own SIMD kernels.
template <class Kernels>
constexpr KernelTable<Kernels> withSimd(KernelTable<Kernels> table, Kernels simd) {
  table[indexOf(Arithmetic::simd)] = simd;
  return table;
}
