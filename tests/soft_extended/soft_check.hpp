// The software operations beside a reference (the MPFR model, or the unit
// itself where there is one), case class by case class. Templates over the
// arithmetic's policy, so that the fault tests run these very checks on
// deliberately broken copies.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "case_classes.hpp"
#include "extended_value.hpp"
#include "soft_extended.hpp"
#include "x87_model.hpp"
// There is no unit to compare with elsewhere.
#if XV_HAVE_X87
#include "hardware_ops.hpp"
#endif

namespace softtest {

enum class Reference { model, unit };

// Goes through the ten stored bytes, so each check also exercises load here and store in fromSoft.
inline softext::SoftExtended toSoft(const X80 &x) {
  return softext::load(x.bytes.data());
}
inline X80 fromSoft(softext::SoftExtended x) {
  X80 r;
  softext::store(r.bytes.data(), x);
  return r;
}

// One-operand operations ignore b. Rules reaches add, sub, mul, sqrt, div and rem only; neg and
// the four roundings to an integer take no policy, so a broken one cannot change their results.
template <class Rules>
X80 softResult(Operation op, const X80 &a, const X80 &b) {
  const softext::SoftExtended x = toSoft(a), y = toSoft(b);
  switch (op) {
    case Operation::add:
      return fromSoft(softext::add<Rules>(x, y));
    case Operation::sub:
      return fromSoft(softext::sub<Rules>(x, y));
    case Operation::mul:
      return fromSoft(softext::mul<Rules>(x, y));
    case Operation::neg:
      return fromSoft(softext::neg(x));
    case Operation::sqrt:
      return fromSoft(softext::squareRoot<Rules>(x));
    case Operation::div:
      return fromSoft(softext::div<Rules>(x, y));
    case Operation::rem:
      return fromSoft(softext::truncatedRemainder<Rules>(x, y));
    case Operation::floor:
      return fromSoft(softext::roundToIntegral(x, softext::Direction::down));
    case Operation::ceil:
      return fromSoft(softext::roundToIntegral(x, softext::Direction::up));
    case Operation::fix:
      return fromSoft(softext::roundToIntegral(x, softext::Direction::towardZero));
    case Operation::round:
      return fromSoft(softext::roundToIntegral(x, softext::Direction::nearestAway));
  }
  // Reached only by a value outside the enumeration, as each case above returns.
  return X80{};
}

// Picks the unit or the model at run time. In a build without XV_HAVE_X87 the unit branch is
// compiled out, and Reference::unit then quietly gives the model's result.
inline X80 referenceResult(Reference ref, Operation op, const X80 &a, const X80 &b) {
#if XV_HAVE_X87
  // Each case returns except round, whose break leaves the inner switch and falls through to the
  // model's switch below. A new operation the unit lacks can take the same way.
  if (ref == Reference::unit) {
    switch (op) {
      case Operation::add:
        return oracle::hardware::add(a, b);
      case Operation::sub:
        return oracle::hardware::sub(a, b);
      case Operation::mul:
        return oracle::hardware::mul(a, b);
      case Operation::neg:
        return oracle::hardware::neg(a);
      case Operation::sqrt:
        return oracle::hardware::sqrt(a);
      case Operation::div:
        return oracle::hardware::div(a, b);
      case Operation::rem:
        return oracle::hardware::rem(a, b);
      case Operation::floor:
        return oracle::hardware::rndint(a, 1);
      case Operation::ceil:
        return oracle::hardware::rndint(a, 2);
      case Operation::fix:
        return oracle::hardware::rndint(a, 3);
      case Operation::round:
        // The unit has no such rounding: the model.
        break;
    }
  }
#endif
  (void)ref;
  switch (op) {
    case Operation::add:
      return oracle::add(a, b);
    case Operation::sub:
      return oracle::sub(a, b);
    case Operation::mul:
      return oracle::mul(a, b);
    case Operation::neg:
      return oracle::neg(a);
    case Operation::sqrt:
      return oracle::sqrt(a);
    case Operation::div:
      return oracle::div(a, b);
    case Operation::rem:
      return oracle::rem(a, b);
    case Operation::floor:
      return oracle::integral(a, oracle::Integral::down);
    case Operation::ceil:
      return oracle::integral(a, oracle::Integral::up);
    case Operation::fix:
      return oracle::integral(a, oracle::Integral::towardZero);
    case Operation::round:
      return oracle::integral(a, oracle::Integral::nearestAway);
  }
  return X80{};
}

// The counts cover the whole run while the text stays short, so a badly broken policy cannot flood
// the log.
struct Tally {
  std::uint64_t cases = 0;
  std::uint64_t mismatches = 0;
  std::string shown;  // the first few, operands and both results in hex
};

inline void record(Tally &t, Operation op, const X80 &a, const X80 &b, const X80 &expected,
                   const X80 &got) {
  // Counted before the comparison, so cases includes agreements and mismatches alike.
  ++t.cases;
  if (got == expected) return;
  // The increment happens whether or not a line is added: the sixth mismatch sees 5 and is
  // printed, the seventh sees 6 and is only counted.
  if (t.mismatches++ < 6) {
    std::ostringstream line;
    line << "  " << nameOf(op) << " " << oracle::hex(a);
    // The second operand is left out for one-operand operations, where it had no part in the
    // result.
    if (isBinary(op)) line << " " << oracle::hex(b);
    line << ": expected " << oracle::hex(expected) << ", got " << oracle::hex(got) << "\n";
    t.shown += line.str();
  }
}

// count cases of class c for op, drawn from seed, against ref.
template <class Rules>
Tally checkClass(Reference ref, Operation op, CaseClass c, std::uint64_t seed,
                 std::uint64_t count) {
  Tally t;
  // One source serves the whole loop, so a mismatch is replayed by running again from the same
  // seed, not by starting at its index.
  CaseSource source(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    X80 a, b;
    source.draw(c, op, a, b);
    // Both sides get the same drawn operands. For a one-operand operation b is passed along and
    // ignored by both.
    record(t, op, a, b, referenceResult(ref, op, a, b), softResult<Rules>(op, a, b));
  }
  return t;
}

// Every pair (every value, for one operand) of the special encodings table.
template <class Rules>
Tally checkSpecialTable(Reference ref, Operation op) {
  Tally t;
  const std::vector<X80> &table = specialEncodings();
  for (const X80 &a : table) {
    for (const X80 &b : table) {
      record(t, op, a, b, referenceResult(ref, op, a, b), softResult<Rules>(op, a, b));
      // With one operand b has no effect, so the first b is enough. The break comes after record,
      // so each a is still checked once: a table of n values gives n cases here and n x n for a
      // binary operation.
      if (!isBinary(op)) break;
    }
  }
  return t;
}

}  // namespace softtest
