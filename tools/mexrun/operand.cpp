/*
 * Turns a parsed operand expression into a Value by walking the Node tree recursively.
 * Evaluator::evaluate picks a branch by node kind, and a call first evaluates its arguments, then
 * builds the result chosen by the function's name. A flag named extended travels down the
 * recursion: it starts false, extended(...) sets it for its own arguments, and it decides how
 * literals beneath are read. Elements are held as Ext80 whatever the class, so a double is a
 * widened value with a class tag. Bad input ends in an ExpressionError that carries a column. The
 * random generator is the one state kept between evaluations, so the order of evaluation decides
 * which numbers each rand call gets.
 */
#include "operand.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace mexrun {
namespace {

using Kind = Node::Kind;

// Columns are reported counting from 1 while node.position counts from 0. Being noreturn, it can
// end a function that returns a value.
[[noreturn]] void fail(const Node &node, const std::string &what) {
  throw ExpressionError(what + " at column " + std::to_string(node.position + 1));
}

bool isConstantName(const std::string &name) {
  return name == "Inf" || name == "inf" || name == "NaN" || name == "nan";
}

// A constant name counts only without parentheses, so -Inf passes and -Inf(2) does not. Signs are
// looked through recursively. A Binary node falls to the default, so a joined complex literal
// cannot be signed or joined again.
bool isLiteral(const Node &node) {
  switch (node.kind) {
    case Kind::Number:
    case Kind::Raw:
      return true;
    case Kind::Call:
      return !node.parenthesised && isConstantName(node.text);
    case Kind::Unary:
      return isLiteral(node.arguments[0]);
    default:
      return false;
  }
}

// Signs are stripped first, so -4i is as imaginary as 4i. Inf and NaN are Call nodes and therefore
// count as real.
bool isImaginaryLiteral(const Node &node) {
  if (node.kind == Kind::Unary) {
    return isImaginaryLiteral(node.arguments[0]);
  }
  return node.kind == Kind::Number && node.imaginary;
}

// The bits are stored as given, without rounding to valueClass, so the caller must pass a value
// that already fits the class.
Value scalar(ValueClass valueClass, const Ext80 &bits) {
  Value value;
  value.valueClass = valueClass;
  value.dims = {1, 1};
  value.real = {bits};
  return value;
}

// The process's one generator: a fixed seed, so runs repeat.
std::mt19937_64 &generator() {
  // Being static, it lets a second rand call, in the same operand or a later one, continue the
  // sequence instead of repeating it.
  static std::mt19937_64 instance(0x5EEDu);
  return instance;
}

// Inside extended(...) the text goes straight to 80 bits, so 0.1 is not first rounded to a double.
// Otherwise strtod rounds to a double, hexadecimal text included (0x1.8p3 is 12), and widening
// adds no digits.
Ext80 numberBits(const Node &node, bool extended) {
  const bool hex = node.text.size() > 1 && (node.text[1] == 'x' || node.text[1] == 'X');
  if (extended) {
    const std::optional<Ext80> bits = hex ? hexToExtended(node.text) : decimalToExtended(node.text);
    if (!bits) {
      fail(node, "malformed number '" + node.text + "'");
    }
    return *bits;
  }
  char *end = nullptr;
  const double value = std::strtod(node.text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the whole text is good only if it
  // stopped at the end. For 1.5e it stops after 1.5 and the literal is refused.
  if (end != node.text.c_str() + node.text.size()) {
    fail(node, "malformed number '" + node.text + "'");
  }
  return fromLongDouble(value);
}

// Any name that is not a spelling of infinity yields NaN, so callers check isConstantName first.
Ext80 constantBits(const std::string &name, bool extended) {
  if (name == "Inf" || name == "inf") {
    return fromLongDouble(std::numeric_limits<double>::infinity());
  }
  return extended ? defaultNaN() : fromLongDouble(matlabNaN());
}

// Undoes the widening done for String nodes, one character per element. An empty text has zero
// rows, passes the check and gives an empty string.
std::string textOf(const Node &node, const Value &value) {
  if (value.valueClass != ValueClass::Char || (value.dims[0] > 1)) {
    fail(node, "expected a quoted name");
  }
  std::string text;
  for (const Ext80 &bits : value.real) {
    text += static_cast<char>(static_cast<int>(toLongDouble(bits)));
  }
  return text;
}

// Tries each enumerator from Double to Char, so the plain classes must stay contiguous in
// ValueClass. A class added between the two becomes both a conversion function and a class name
// for zeros() and its relatives.
std::optional<ValueClass> plainClassNamed(const std::string &name) {
  for (int i = static_cast<int>(ValueClass::Double); i <= static_cast<int>(ValueClass::Char); ++i) {
    const auto valueClass = static_cast<ValueClass>(i);
    if (name == className(valueClass)) {
      return valueClass;
    }
  }
  return std::nullopt;
}

std::size_t sizeArgument(const Node &node, const Value &value) {
  if (!isNumericClass(value.valueClass) || value.real.size() != 1 || value.complex) {
    fail(node, "a size must be a real number");
  }
  const long double size = toLongDouble(value.real[0]);
  // NaN is caught by the first test, since it never equals itself. Infinity equals its own floor
  // and needs the second test, without which the cast below would be undefined.
  if (size != std::floor(size) || std::isinf(size)) {
    fail(node, "a size must be an integer");
  }
  // A negative size counts as zero, so zeros(-2, 3) has no elements.
  return size < 0 ? 0 : static_cast<std::size_t>(size);
}

// zeros(), zeros(n), zeros(m, n, ...), zeros([m n ...]), as MATLAB reads them.
std::vector<std::size_t> sizeArguments(const Node &call, const std::vector<Value> &values,
                                       std::size_t first, std::size_t last) {
  if (first == last) {
    return {1, 1};
  }
  if (last - first == 1) {
    const Value &only = values[first];
    // One number means a square, so zeros(3) is 3 by 3. Any other element count is read as a list
    // of sizes.
    if (only.real.size() == 1) {
      const std::size_t n = sizeArgument(call.arguments[first], only);
      return {n, n};
    }
    if (only.dims.size() != 2 || only.dims[0] != 1 || only.real.empty()) {
      fail(call.arguments[first], "a size vector must be a row");
    }
    std::vector<std::size_t> dims;
    for (const Ext80 &bits : only.real) {
      // Each element is wrapped as a scalar so that sizeArgument applies the same checks to it as
      // to a separate size. All errors point at the vector, since its elements have no nodes here.
      dims.push_back(sizeArgument(call.arguments[first], scalar(ValueClass::Double, bits)));
    }
    return matlabDims(dims);
  }
  std::vector<std::size_t> dims;
  for (std::size_t i = first; i < last; ++i) {
    dims.push_back(sizeArgument(call.arguments[i], values[i]));
  }
  return matlabDims(dims);
}

// Both bounds are inclusive. Once this has passed, values[0] up to values[least - 1] exist. In
// call() it runs after the arguments were evaluated, so an error inside an argument is reported
// before a wrong count.
void expectArguments(const Node &call, std::size_t least, std::size_t most) {
  const std::size_t count = call.arguments.size();
  if (count < least || count > most) {
    fail(call, call.text + "() takes " +
                   (least == most ? std::to_string(least)
                                  : std::to_string(least) + " to " + std::to_string(most)) +
                   " arguments");
  }
}

// Passes the value through unchanged or throws. Callers give the argument's own node, so the
// column points at the argument and not at the function name.
Value numericArgument(const Node &node, Value value) {
  if (!isNumericClass(value.valueClass)) {
    fail(node, std::string("expected a numeric array, found ") + className(value.valueClass));
  }
  return value;
}

// Holds no data: the extended flag is a parameter, so it returns to its former value when a nested
// call ends. In [1 extended(0.1)] only 0.1 is read as an 80-bit literal.
class Evaluator {
 public:
  Value evaluate(const Node &node, bool extended) {
    switch (node.kind) {
      case Kind::Number: {
        const Ext80 bits = numberBits(node, extended);
        const ValueClass valueClass = extended ? ValueClass::Extended : ValueClass::Double;
        // An imaginary literal such as 4i has a real part of zero and its number in imag.
        // complexLiteral relies on this when it takes imag[0].
        Value value = scalar(valueClass, node.imaginary ? fromLongDouble(0.0L) : bits);
        if (node.imaginary) {
          value.complex = true;
          value.imag = {bits};
        }
        return value;
      }
      case Kind::Raw: {
        if (!extended) {
          // A raw value spells out an 80-bit pattern, which a double could not hold.
          fail(node, "raw values '#...' are allowed only inside extended(...)");
        }
        return scalar(ValueClass::Extended, *rawToExtended(node.text));
      }
      case Kind::String: {
        Value value;
        value.valueClass = ValueClass::Char;
        // 'abc' is 1 by 3 and '' is 0 by 0, not 1 by 0.
        value.dims = {node.text.empty() ? 0u : 1u, node.text.size()};
        for (char c : node.text) {
          // Without the cast to unsigned char, bytes above 127 would turn negative where char is
          // signed.
          value.real.push_back(fromLongDouble(static_cast<unsigned char>(c)));
        }
        return value;
      }
      case Kind::Handle: {
        Value value;
        value.valueClass = ValueClass::FunctionHandle;
        value.dims = {1, 1};
        value.name = node.text;
        return value;
      }
      case Kind::Matrix: {
        // Elements are evaluated row by row, left to right, before anything is joined. This loop
        // stays outside the try below because errors from the elements already carry their own
        // column.
        std::vector<std::vector<Value>> rows;
        for (const auto &row : node.rows) {
          rows.emplace_back();
          for (const Node &element : row) {
            rows.back().push_back(evaluate(element, extended));
          }
        }
        try {
          return concatenate(rows);
        } catch (const ExpressionError &error) {
          // Errors from concatenate are given the position of the whole matrix here.
          fail(node, error.what());
        }
      }
      case Kind::Cell:
        return cell(node, extended);
      case Kind::Unary:
        return signedLiteral(node, extended);
      case Kind::Binary:
        return complexLiteral(node, extended);
      case Kind::Call:
        return call(node, extended);
    }
    fail(node, "unexpected expression");
  }

 private:
  // Unlike a matrix, a cell array keeps each element as a separate child, so {[1 2] 'a'} has two
  // children of different classes and sizes. The first row sets the number of columns that the
  // others must match.
  Value cell(const Node &node, bool extended) {
    Value value;
    value.valueClass = ValueClass::Cell;
    const std::size_t rows = node.rows.size();
    const std::size_t columns = rows == 0 ? 0 : node.rows[0].size();
    value.dims = {rows, columns};
    std::vector<std::vector<Value>> cells;
    for (const auto &row : node.rows) {
      if (row.size() != columns) {
        fail(node, "rows of a cell array must have the same number of elements");
      }
      cells.emplace_back();
      for (const Node &element : row) {
        cells.back().push_back(evaluate(element, extended));
      }
    }
    // Children are stored column by column: {1 2; 3 4} is kept as 1, 3, 2, 4. That is why all rows
    // are collected before any child is added.
    for (std::size_t column = 0; column < columns; ++column) {
      for (std::size_t row = 0; row < rows; ++row) {
        value.children.push_back(cells[row][column]);
      }
    }
    return value;
  }

  // The '-' is applied to both parts, so -2i also negates the zero real part of 2i. Any other sign
  // leaves the value as it is.
  Value signedLiteral(const Node &node, bool extended) {
    if (!isLiteral(node.arguments[0])) {
      fail(node, "a sign may stand only before a number (no arithmetic)");
    }
    Value value = evaluate(node.arguments[0], extended);
    if (node.op == '-') {
      for (Ext80 &bits : value.real) {
        bits = negateExtended(bits);
      }
      for (Ext80 &bits : value.imag) {
        bits = negateExtended(bits);
      }
    }
    return value;
  }

  // a + bi and a - bi: the only binary + and - there is.
  Value complexLiteral(const Node &node, bool extended) {
    const Node &left = node.arguments[0];
    const Node &right = node.arguments[1];
    // The left side must be real and the right side imaginary: 3+4i passes, while 1+2 and 2i+3 are
    // refused.
    if (!isLiteral(left) || isImaginaryLiteral(left) || !isImaginaryLiteral(right)) {
      fail(node, std::string("'") + node.op +
                     "' only joins a complex literal such as 3+4i (no arithmetic)");
    }
    Value value = evaluate(left, extended);
    const Value imaginary = evaluate(right, extended);
    value.complex = true;
    // The parts are put together, not added. Adding the zero real part of the right side would
    // turn the real part of -0+4i into +0.
    value.imag = {node.op == '-' ? negateExtended(imaginary.imag[0]) : imaginary.imag[0]};
    return value;
  }

  // The result has the same indexes as call.arguments, which lets later code pair values[i] with
  // its node in error messages.
  std::vector<Value> arguments(const Node &call, bool extended) {
    std::vector<Value> values;
    for (const Node &argument : call.arguments) {
      values.push_back(evaluate(argument, extended));
    }
    return values;
  }

  // The order of the tests matters. extended comes first because its arguments need the flag set,
  // and bare constants come before the shared evaluation of arguments. For any other name the
  // arguments are evaluated first, so a mistake in them is reported before an unknown function.
  Value call(const Node &node, bool extended) {
    const std::string &name = node.text;
    if (name == "extended") {
      return extendedObject(node);
    }
    // Only a bare Inf or NaN is a scalar of the current class. With parentheses, as in NaN(2), it
    // goes to filled() and is a double array unless a class is named, even inside extended(...).
    if (isConstantName(name) && !node.parenthesised) {
      return scalar(extended ? ValueClass::Extended : ValueClass::Double,
                    constantBits(name, extended));
    }
    std::vector<Value> values = arguments(node, extended);
    if (name == "zeros" || name == "ones" || isConstantName(name) || name == "true" ||
        name == "false") {
      return filled(node, values);
    }
    if (name == "rand") {
      Value value =
          filledArray(ValueClass::Double, sizeArguments(node, values, 0, values.size()), 0);
      for (Ext80 &bits : value.real) {
        // Dropping 11 of 64 bits leaves 53, which a double holds exactly. Scaled by 2^-53 the
        // result runs from 0 to 1 - 2^-53 and never reaches 1.
        bits = fromLongDouble(static_cast<double>(generator()() >> 11) * 0x1p-53);
      }
      return value;
    }
    // The name of a plain class works as a conversion of exactly one argument.
    if (const std::optional<ValueClass> target = plainClassNamed(name)) {
      expectArguments(node, 1, 1);
      try {
        return convertTo(numericArgument(node.arguments[0], values[0]), *target);
      } catch (const ExpressionError &error) {
        fail(node, error.what());
      }
    }
    if (name == "complex") {
      return complexOf(node, values);
    }
    if (name == "reshape") {
      return reshape(node, values);
    }
    if (name == "cell") {
      Value value;
      value.valueClass = ValueClass::Cell;
      value.dims = sizeArguments(node, values, 0, values.size());
      // Every cell starts as an empty 0 by 0 double, so cell(2, 3) holds six of them.
      value.children.assign(elementCount(value.dims), filledArray(ValueClass::Double, {0, 0}, 0));
      return value;
    }
    if (name == "struct") {
      return structure(node, values);
    }
    if (name == "sparse") {
      expectArguments(node, 1, 1);
      // numericArgument returns by value, and binding the result to a const reference keeps it
      // alive to the end of this block.
      const Value &source = numericArgument(node.arguments[0], values[0]);
      if (source.dims.size() != 2 ||
          (source.valueClass != ValueClass::Double && source.valueClass != ValueClass::Logical)) {
        fail(node, "sparse() takes a two-dimensional double or logical array");
      }
      Value value = convertTo(source, ValueClass::Double);
      // Sparseness is only a mark here; the elements stay in the full list.
      value.sparse = true;
      return value;
    }
    if (name == "object") {
      expectArguments(node, 1, 2);
      Value value;
      value.valueClass = ValueClass::Object;
      value.dims = {1, 1};
      // The class name goes into name. The optional second argument becomes the only child, and
      // without it children stays empty.
      value.name = textOf(node.arguments[0], values[0]);
      if (values.size() == 2) {
        value.children.push_back(values[1]);
      }
      return value;
    }
    fail(node, "unknown function '" + name + "'");
  }

  // A trailing text argument names the class, as in zeros(2, 3, 'double'), and is taken off by
  // lowering last so that it is not read as a size. Without one, true and false give logical
  // arrays and the other names give doubles.
  Value filled(const Node &node, const std::vector<Value> &values) {
    const std::string &name = node.text;
    ValueClass valueClass =
        name == "true" || name == "false" ? ValueClass::Logical : ValueClass::Double;
    std::size_t last = values.size();
    if (last > 0 && values[last - 1].valueClass == ValueClass::Char) {
      const std::optional<ValueClass> named =
          plainClassNamed(textOf(node.arguments[last - 1], values[last - 1]));
      // plainClassNamed also knows the char class, so that one is ruled out separately.
      if (!named || *named == ValueClass::Char) {
        fail(node.arguments[last - 1], "unknown class name");
      }
      valueClass = *named;
      --last;
    }
    long double fill = 0;
    if (name == "ones" || name == "true") {
      fill = 1;
    } else if (name == "Inf" || name == "inf") {
      fill = std::numeric_limits<double>::infinity();
    } else if (name == "NaN" || name == "nan") {
      fill = matlabNaN();
    }
    return filledArray(valueClass, sizeArguments(node, values, 0, last), fill);
  }

  // The parts are brought to one class, then to one size, and only then joined. Two different
  // classes that are both not double end in the class of the real part.
  Value complexOf(const Node &node, const std::vector<Value> &values) {
    expectArguments(node, 1, 2);
    Value real = numericArgument(node.arguments[0], values[0]);
    if (real.complex || (values.size() == 2 && values[1].complex)) {
      fail(node, "complex() takes real parts");
    }
    if (real.valueClass == ValueClass::Logical || real.valueClass == ValueClass::Char) {
      fail(node, "complex() takes numeric arrays");
    }
    Value imag = values.size() == 2 ? numericArgument(node.arguments[1], values[1])
                                    : filledArray(real.valueClass, real.dims, 0);
    // As in MATLAB, a double side takes the class of the other side.
    if (real.valueClass == ValueClass::Double && imag.valueClass != ValueClass::Double) {
      real = convertTo(real, imag.valueClass);
    } else if (imag.valueClass != real.valueClass) {
      imag = convertTo(imag, real.valueClass);
    }
    // A scalar part goes with every element of the other.
    if (imag.real.size() == 1 && real.real.size() != 1) {
      imag.dims = real.dims;
      imag.real.assign(real.real.size(), imag.real[0]);
    } else if (real.real.size() == 1 && imag.real.size() != 1) {
      real.dims = imag.dims;
      real.real.assign(imag.real.size(), real.real[0]);
    }
    if (real.dims != imag.dims) {
      fail(node, "complex() takes parts of the same size");
    }
    // The mark is set even if every imaginary value is zero, so complex(1) stays complex.
    real.complex = true;
    real.imag = imag.real;
    return real;
  }

  // Only dims changes; the elements keep their order. One size may be left as [] and is worked out
  // from the element count.
  Value reshape(const Node &node, const std::vector<Value> &values) {
    if (values.size() < 2) {
      fail(node, "reshape() takes an array and sizes");
    }
    Value value = values[0];
    if (!isNumericClass(value.valueClass) && value.valueClass != ValueClass::Cell) {
      fail(node, std::string("cannot reshape ") + className(value.valueClass));
    }
    // A cell array keeps its elements in children, other classes in real.
    const std::size_t count =
        value.valueClass == ValueClass::Cell ? value.children.size() : value.real.size();
    std::vector<std::size_t> dims;
    std::optional<std::size_t> placeholder;
    if (values.size() == 2) {
      // reshape(E, [m n ...]) or, for extended objects, reshape(E, n).
      for (const Ext80 &bits : values[1].real) {
        dims.push_back(sizeArgument(node.arguments[1], scalar(ValueClass::Double, bits)));
      }
      if (dims.empty()) {
        fail(node.arguments[1], "reshape() needs sizes");
      }
    } else {
      for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i].real.empty() && isNumericClass(values[i].valueClass)) {
          if (placeholder) {
            fail(node.arguments[i], "only one size may be []");
          }
          placeholder = dims.size();
          // The 1 holds the place without changing the product of the other sizes. For six
          // elements and reshape(A, 2, []), dims is {2, 1}, the known product is 2, and the open
          // size becomes 3.
          dims.push_back(1);
        } else {
          dims.push_back(sizeArgument(node.arguments[i], values[i]));
        }
      }
    }
    if (placeholder) {
      const std::size_t known = elementCount(dims);
      // The zero test must come first, since the remainder by zero is undefined. Seven elements
      // with a known size of 2 leave a remainder and are refused.
      if (known == 0 || count % known != 0) {
        fail(node, "reshape() cannot fill the [] size");
      }
      dims[*placeholder] = count / known;
    }
    if (elementCount(dims) != count) {
      fail(node, "reshape() must keep the number of elements");
    }
    // Extended objects keep the list exactly as written ([10,3] storage is
    // reshape(extended(...), 3)); plain arrays follow MATLAB's shape rules.
    if (value.valueClass == ValueClass::Extended) {
      value.dims = dims;
    } else {
      if (dims.size() < 2) {
        fail(node, "reshape() of a plain array needs at least two sizes");
      }
      value.dims = matlabDims(dims);
    }
    return value;
  }

  // At most one field is supported: its name is kept in name and its value is the only child.
  // struct() leaves both empty.
  Value structure(const Node &node, const std::vector<Value> &values) {
    if (values.size() != 0 && values.size() != 2) {
      fail(node, "struct() takes no arguments or a field name and a value");
    }
    Value value;
    value.valueClass = ValueClass::Struct;
    value.dims = {1, 1};
    if (values.size() == 2) {
      value.name = textOf(node.arguments[0], values[0]);
      value.children.push_back(values[1]);
    }
    return value;
  }

  // One argument may be complex, as in extended(3+4i). Two arguments are the real and imaginary
  // parts and must each be real.
  Value extendedObject(const Node &node) {
    expectArguments(node, 0, 2);
    if (node.arguments.empty()) {
      Value empty;
      empty.valueClass = ValueClass::Extended;
      empty.dims = {0, 0};
      return empty;
    }
    // Passing true here is what switches literals at any depth below to 80-bit reading.
    std::vector<Value> values = arguments(node, true);
    Value real = convertTo(numericArgument(node.arguments[0], values[0]), ValueClass::Extended);
    if (values.size() == 1) {
      return real;
    }
    const Value imag =
        convertTo(numericArgument(node.arguments[1], values[1]), ValueClass::Extended);
    if (real.complex || imag.complex) {
      fail(node, "extended(E, F) takes real parts");
    }
    // Sizes must already match: extended([1 2], 0) is refused, whereas complex([1 2], 0) repeats
    // the scalar.
    if (real.dims != imag.dims) {
      fail(node, "extended(E, F) takes parts of the same size");
    }
    real.complex = true;
    real.imag = imag.real;
    return real;
  }
};

}  // namespace

double matlabNaN() {
  // The sign bit, all exponent bits and the top fraction bit are set, which makes a quiet NaN.
  // Copying the bits fixes the sign, which quiet_NaN() leaves to the implementation.
  const std::uint64_t bits = 0xFFF8000000000000u;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Starts with extended off, so only an extended(...) call in the expression can turn it on.
Value evaluate(const Node &node) {
  return Evaluator().evaluate(node, false);
}

Value evaluateOperand(std::string_view text) {
  return evaluate(parseExpression(text));
}

}  // namespace mexrun
