/*
 * Runs one kernel, picked by function name, over extended operands and hands the result back as
 * values. runClassKernel checks the operand count, packs every operand into contiguous byte blocks
 * and passes them to binary, unary or reduction. Those take the kernel from the table entry of the
 * requested arithmetic, let it write into an Output block and unpack that block into a
 * KernelResult. A missing imaginary part travels as a null pointer all the way, and that pointer
 * decides between real and complex handling. Operands a kernel cannot take come back as an error
 * text, not as an exception.
 */
#include "class_kernels.hpp"

#include <algorithm>
#include <cstring>

#include "elementwise_kernels.hpp"
#include "implicit_expansion.hpp"
#include "reduction_kernels.hpp"
#include "unary_kernels.hpp"

namespace xvvectors {

namespace {

using xvtest::Ext80;
using xvtest::Extended;

constexpr Count kBytes = static_cast<Count>(sizeof(Ext80));

const char *const kBinary[] = {"plus", "minus", "times", "rdivide", "rem", "mod"};
const char *const kUnary[] = {"sqrt", "abs", "sign"};
const char *const kReduction[] = {"sum", "prod", "cumsum", "cumprod", "norm", "dot"};

template <std::size_t N>
bool listed(const char *const (&names)[N], const std::string &name) {
  // The names are C strings, but comparing them with a std::string compares characters, not
  // addresses.
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The blocks of one operand and of the result, as the kernels take them.
struct Blocks {
  std::vector<unsigned char> real;
  std::vector<unsigned char> imaginary;  // empty for a real value
  const unsigned char *r() const { return real.data(); }
  // Null is how a real operand is announced, both to the kernels and to the complex tests in the
  // functions below.
  const unsigned char *i() const { return imaginary.empty() ? nullptr : imaginary.data(); }
};

std::vector<unsigned char> pack(const std::vector<Ext80> &values) {
  std::vector<unsigned char> bytes(values.size() * sizeof(Ext80));
  for (std::size_t k = 0; k < values.size(); ++k) {
    std::memcpy(bytes.data() + k * sizeof(Ext80), values[k].data(), sizeof(Ext80));
  }
  return bytes;
}

// The inverse of pack: element k starts at byte k * sizeof(Ext80). A block sized as n * kBytes
// divides evenly, so no bytes are left over.
std::vector<Ext80> unpack(const std::vector<unsigned char> &bytes) {
  std::vector<Ext80> values(bytes.size() / sizeof(Ext80));
  for (std::size_t k = 0; k < values.size(); ++k) {
    std::memcpy(values[k].data(), bytes.data() + k * sizeof(Ext80), sizeof(Ext80));
  }
  return values;
}

Blocks blocksOf(const Extended &value) {
  return {pack(value.real),
          value.imaginary ? pack(*value.imaginary) : std::vector<unsigned char>{}};
}

// A result of n values, complex or not.
struct Output {
  std::vector<unsigned char> real;
  std::vector<unsigned char> imaginary;
  Output(Count n, bool complex)
      : real(static_cast<std::size_t>(n * kBytes)),
        imaginary(complex ? static_cast<std::size_t>(n * kBytes) : 0) {}
  unsigned char *i() { return imaginary.empty() ? nullptr : imaginary.data(); }
  // Copies the blocks, so it must be called after the kernel has written them.
  KernelResult result() const {
    KernelResult out{unpack(real), std::nullopt, {}};
    if (!imaginary.empty()) out.imaginary = unpack(imaginary);
    return out;
  }
};

KernelResult refused(const std::string &text) {
  return {{}, std::nullopt, text};
}

KernelResult binary(const std::string &name, const Blocks &a, const Blocks &b, Count na, Count nb,
                    Arithmetic arithmetic) {
  // The first operand sets the result's count, so only the second may be a scalar: na 3 with nb 1
  // passes, na 1 with nb 3 is refused.
  if (nb != na && nb != 1) return refused("operands of different counts");
  const ElementwiseKernels &k = kElementwiseKernels[indexOf(arithmetic)];
  // The last branch takes whatever name is left, which is mod as long as the caller passes only
  // names listed in kBinary.
  ElementKernel *kernel = name == "plus"      ? k.add
                          : name == "minus"   ? k.subtract
                          : name == "times"   ? k.multiply
                          : name == "rdivide" ? k.divide
                          : name == "rem"     ? k.remainder
                                              : k.modulus;
  const bool complex = a.i() != nullptr || b.i() != nullptr;
  if (complex && (name == "rem" || name == "mod")) return refused("complex operands");
  Output out(na, complex);
  // A step of 0 keeps the second operand on its single element: with na 3 and nb 1 all three
  // results use b's element 0. With equal counts above 1 both operands advance by kBytes.
  const ExpansionRun run{na, kBytes, nb == 1 ? 0 : kBytes, 1, 0, 0};
  kernel(out.real.data(), out.i(), a.r(), a.i(), b.r(), b.i(), run);
  return out.result();
}

KernelResult unary(const std::string &name, const Blocks &x, Count n, Arithmetic arithmetic) {
  const UnaryKernels &k = kUnaryKernels[indexOf(arithmetic)];
  const bool complex = x.i() != nullptr;
  if (name == "sqrt") {
    Output out(n, complex);
    (complex ? k.sqrtComplex : k.sqrtReal)(out.real.data(), out.i(), x.r(), x.i(), n);
    return out.result();
  }
  if (!complex) return refused("a real operand: the helper computes it without a kernel");
  // The magnitude of a complex value is real, so abs gets no imaginary block and sign gets one.
  Output out(n, name == "sign");
  (name == "abs" ? k.absComplex : k.signComplex)(out.real.data(), out.i(), x.r(), x.i(), n);
  return out.result();
}

// b is null except for dot, the last branch, which dereferences it unchecked. One n serves both
// runs, so the caller compares their counts first.
KernelResult reduction(const std::string &name, const Blocks &a, const Blocks *b, Count n,
                       Arithmetic arithmetic) {
  const ReductionKernels &k = kReductionKernels[indexOf(arithmetic)];
  const bool complex = a.i() != nullptr || (b != nullptr && b->i() != nullptr);
  if (name == "sum" || name == "prod") {
    Output out(1, complex);
    (name == "sum" ? k.sum : k.prod)(out.real.data(), out.i(), a.r(), a.i(), n, kBytes, false);
    return out.result();
  }
  if (name == "cumsum" || name == "cumprod") {
    Output out(n, complex);
    (name == "cumsum" ? k.cumsum : k.cumprod)(out.real.data(), out.i(), a.r(), a.i(), n, kBytes,
                                              false);
    return out.result();
  }
  if (name == "norm") {
    // The norm is real even for complex input, so the output has no imaginary block whatever
    // `complex` says.
    Output out(1, false);
    k.norm(out.real.data(), a.r(), a.i(), n, kBytes);
    return out.result();
  }
  Output out(1, complex);
  k.dot(out.real.data(), out.i(), a.r(), a.i(), b->r(), b->i(), n, kBytes, kBytes);
  return out.result();
}

}  // namespace

bool isClassKernel(const std::string &name) {
  return listed(kBinary, name) || listed(kUnary, name) || listed(kReduction, name);
}

// The name must be one that isClassKernel accepts; the dispatch does not check it again.
KernelResult runClassKernel(const std::string &name, const std::vector<Extended> &operands,
                            Arithmetic arithmetic) {
  // The conditional binds more loosely than ||, so both the kBinary names and dot get 2.
  const std::size_t arity = listed(kBinary, name) || name == "dot" ? 2 : 1;
  if (operands.size() != arity) return refused(name + " takes " + std::to_string(arity));
  const Blocks a = blocksOf(operands[0]);
  const Count na = static_cast<Count>(operands[0].real.size());
  if (arity == 1) {
    return listed(kUnary, name) ? unary(name, a, na, arithmetic)
                                : reduction(name, a, nullptr, na, arithmetic);
  }
  const Blocks b = blocksOf(operands[1]);
  const Count nb = static_cast<Count>(operands[1].real.size());
  if (name == "dot") {
    return nb == na ? reduction(name, a, &b, na, arithmetic)
                    : refused("operands of different counts");
  }
  return binary(name, a, b, na, nb, arithmetic);
}

}  // namespace xvvectors
