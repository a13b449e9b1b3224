/*
 * Holds the functions that a call in the notation can name, each a row of kFunctions with its
 * allowed argument counts, its handler and its piece of the help text. A caller looks a name up
 * with findFunction, passes the call through checkArgumentCount and then runs the handler on a
 * Call, which carries the evaluated values, their syntax nodes and the memory budget. That order
 * matters, because handlers index their arguments without counting them again. Handlers may move
 * values out of the Call, so one Call serves one run. New arrays are charged to the budget before
 * they are allocated, and the random generator is the one state kept between calls.
 */
#include "functions.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "extended_conversion.hpp"
#include "notation_error.hpp"
#include "npy_file.hpp"

namespace notation {
namespace {

// Does not return, so the checks below need no return after it. Callers pass an argument's own
// node where one argument is to blame, so that the position points at it, and the call's node
// where the arguments clash with each other.
[[noreturn]] void fail(const Node &node, const std::string &what) {
  failAt(node.position, what);
}

// The process's one generator: a fixed seed, so runs repeat.
std::mt19937_64 &generator() {
  // Built at the first draw and not reseeded here, so what rand() yields depends on how many
  // elements were drawn earlier in the process.
  static std::mt19937_64 instance(0x5EEDu);
  return instance;
}

// Turns a char array back into text: each character is stored as an extended value holding its
// code. One row or no rows is accepted, so an empty name comes back as an empty string.
std::string textOf(const Node &node, const Value &value) {
  if (value.valueClass != ValueClass::Char || (value.dims[0] > 1)) {
    fail(node, "expected a quoted name");
  }
  std::string text;
  for (const Ext80 &bits : value.real) {
    text += static_cast<char>(static_cast<int>(extendedToDouble(bits)));
  }
  return text;
}

// Walks the enumerators from Double to Char, so it relies on the plain classes being declared
// without a gap in that span. The match is exact and case-sensitive; a class declared outside the
// span cannot be named here.
std::optional<ValueClass> plainClassNamed(const std::string &name) {
  for (int i = static_cast<int>(ValueClass::Double); i <= static_cast<int>(ValueClass::Char); ++i) {
    const auto valueClass = static_cast<ValueClass>(i);
    if (name == className(valueClass)) {
      return valueClass;
    }
  }
  return std::nullopt;
}

// A whole number, negative sizes counting as 0, as MATLAB reads them.
Ext80 sizeArgument(const Node &node, const Value &value) {
  if (!isNumericClass(value.valueClass) || value.real.size() != 1 || value.complex) {
    fail(node, "a size must be a real number");
  }
  const Ext80 &size = value.real[0];
  // Also turns away NaN and infinity, which isWhole does not count as whole.
  if (!isWhole(size)) {
    fail(node, "a size must be an integer");
  }
  // So -3 becomes 0, while -0 is passed on as it stands.
  return decodeExtended(size).negative && !isZero(size) ? extendedFromDouble(0) : size;
}

// zeros(), zeros(n), zeros(m, n, ...), zeros([m n ...]), as MATLAB reads them.
std::vector<Ext80> sizeArguments(const Call &call, std::size_t first, std::size_t last) {
  const std::vector<Value> &values = call.values;
  // No sizes at all means 1x1: zeros() is a scalar.
  if (first == last) {
    return {extendedFromDouble(1), extendedFromDouble(1)};
  }
  if (last - first == 1) {
    const Value &only = values[first];
    if (only.real.size() == 1) {
      // A single size is used for both dimensions, so zeros(3) is 3x3.
      const Ext80 n = sizeArgument(call.node.arguments[first], only);
      return {n, n};
    }
    if (only.dims.size() != 2 || only.dims[0] != 1 || only.real.empty()) {
      fail(call.node.arguments[first], "a size vector must be a row");
    }
    std::vector<Ext80> sizes;
    for (const Ext80 &bits : only.real) {
      // Wrapping each element as a 1x1 double puts it under the same rules as a size written as
      // its own argument.
      sizes.push_back(sizeArgument(call.node.arguments[first], scalar(ValueClass::Double, bits)));
    }
    return sizes;
  }
  std::vector<Ext80> sizes;
  for (std::size_t i = first; i < last; ++i) {
    sizes.push_back(sizeArgument(call.node.arguments[i], values[i]));
  }
  return sizes;
}

// The dimensions of a new array of these sizes, charged to the call's budget.
std::vector<std::size_t> newArrayDims(Call &call, const std::vector<Ext80> &sizes,
                                      std::uint64_t bytesPerElement) {
  const std::vector<std::size_t> dims = dimensionsOf(sizes);
  // The charge comes before the caller allocates and uses the sizes as requested; the shape handed
  // back is the one matlabDims makes of them.
  call.budget.charge(dims, bytesPerElement);
  return matlabDims(dims);
}

// A new numeric array of these sizes, every element `fill`.
Value newFilled(Call &call, ValueClass valueClass, const std::vector<Ext80> &sizes, double fill) {
  const std::vector<std::size_t> dims = newArrayDims(call, sizes, kWidenedBytes);
  return allocating(dims, kWidenedBytes, [&] { return filledArray(valueClass, dims, fill); });
}

// Hands back the same reference, so a caller can check an argument and move from it in one
// expression without a copy.
Value &numericArgument(const Node &node, Value &value) {
  if (!isNumericClass(value.valueClass)) {
    fail(node, std::string("expected a numeric array, found ") + className(value.valueClass));
  }
  return value;
}

// zeros(...), ones(...), Inf(...), NaN(...), true(...), false(...): the sizes,
// then optionally the name of the class.
Value filled(Call &call, ValueClass valueClass, double fill) {
  const std::vector<Value> &values = call.values;
  std::size_t last = values.size();
  // A char value in last place is the class name and is cut off the sizes: in zeros(2,3,'int8')
  // `last` drops from 3 to 2, leaving arguments 0 and 1 as the sizes.
  if (last > 0 && values[last - 1].valueClass == ValueClass::Char) {
    const std::optional<ValueClass> named =
        plainClassNamed(textOf(call.node.arguments[last - 1], values[last - 1]));
    // 'char' has to be refused by itself, since plainClassNamed knows it.
    if (!named || *named == ValueClass::Char) {
      fail(call.node.arguments[last - 1], "unknown class name");
    }
    valueClass = *named;
    --last;
  }
  return newFilled(call, valueClass, sizeArguments(call, 0, last), fill);
}

Value zeros(Call &call) {
  return filled(call, ValueClass::Double, 0);
}
Value ones(Call &call) {
  return filled(call, ValueClass::Double, 1);
}
Value infinities(Call &call) {
  return filled(call, ValueClass::Double, std::numeric_limits<double>::infinity());
}
Value nans(Call &call) {
  return filled(call, ValueClass::Double, matlabNaN());
}
Value trues(Call &call) {
  return filled(call, ValueClass::Logical, 1);
}
Value falses(Call &call) {
  return filled(call, ValueClass::Logical, 0);
}

Value rand(Call &call) {
  Value value = newFilled(call, ValueClass::Double, sizeArguments(call, 0, call.values.size()), 0);
  for (Ext80 &bits : value.real) {
    // The shift keeps the top 53 bits, as many as a double's significand holds, so the result is
    // an exact multiple of 2^-53 in [0, 1). A draw with only its top bit set gives 2^52 x 2^-53 =
    // 0.5; the largest result is 1 - 2^-53.
    bits = extendedFromDouble(static_cast<double>(generator()() >> 11) * 0x1p-53);
  }
  return value;
}

// double(E), int8(E), ...: the class is the function's name.
Value converted(Call &call) {
  // The optional is dereferenced unchecked: each row of kFunctions that uses this handler must be
  // named after a plain class.
  return convertTo(std::move(numericArgument(call.node.arguments[0], call.values[0])),
                   *plainClassNamed(call.node.text));
}

// A 1x1 part as an array of `dims`, every element its one value.
void spread(Call &call, Value &part, const std::vector<std::size_t> &dims) {
  // The part was paid for as one element, so its full size is charged before it grows.
  call.budget.charge(dims, kWidenedBytes);
  part.dims = dims;
  allocating(dims, kWidenedBytes, [&] {
    // The explicit copy is needed because assign() must not be given a reference into the vector
    // it is refilling. With empty `dims` the part becomes empty too.
    part.real.assign(elementCount(dims), Ext80(part.real[0]));
    return 0;
  });
}

Value complexOf(Call &call) {
  const Node &node = call.node;
  std::vector<Value> &values = call.values;
  Value real = std::move(numericArgument(node.arguments[0], values[0]));
  if (real.complex || (values.size() == 2 && values[1].complex)) {
    fail(node, "complex() takes real parts");
  }
  if (real.valueClass == ValueClass::Logical || real.valueClass == ValueClass::Char) {
    fail(node, "complex() takes numeric arrays");
  }
  Value imag;
  if (values.size() == 2) {
    imag = std::move(numericArgument(node.arguments[1], values[1]));
  } else {
    // The missing imaginary part becomes zeros of the real part's class and shape, which is new
    // memory and so charged.
    call.budget.charge(real.dims, kWidenedBytes);
    imag = allocating(real.dims, kWidenedBytes,
                      [&] { return filledArray(real.valueClass, real.dims, 0); });
  }
  // As in MATLAB, a double side takes the class of the other side.
  if (real.valueClass == ValueClass::Double && imag.valueClass != ValueClass::Double) {
    // complex(1, int8(2)) comes through here and ends as int8.
    real = convertTo(std::move(real), imag.valueClass);
  } else if (imag.valueClass != real.valueClass) {
    imag = convertTo(std::move(imag), real.valueClass);
  }
  // A scalar part goes with every element of the other.
  if (imag.real.size() == 1 && real.real.size() != 1) {
    spread(call, imag, real.dims);
  } else if (real.real.size() == 1 && imag.real.size() != 1) {
    spread(call, real, imag.dims);
  }
  // A part that was spread has taken the other's dims and passes. This catches the rest, including
  // equal counts in different shapes such as 2x3 and 3x2.
  if (real.dims != imag.dims) {
    fail(node, "complex() takes parts of the same size");
  }
  real.complex = true;
  real.imag = imag.real;
  return real;
}

Value reshape(Call &call) {
  const Node &node = call.node;
  const std::vector<Value> &values = call.values;
  if (!isNumericClass(values[0].valueClass) && values[0].valueClass != ValueClass::Cell) {
    fail(node, std::string("cannot reshape ") + className(values[0].valueClass));
  }
  // A cell's elements lie in `children`, those of the numeric classes in `real`. The count is
  // taken before the value is moved out below.
  const std::size_t count =
      values[0].valueClass == ValueClass::Cell ? values[0].children.size() : values[0].real.size();
  std::vector<Ext80> sizes;
  std::optional<std::size_t> placeholder;
  if (values.size() == 2) {
    // reshape(E, [m n ...]) or, for extended objects, reshape(E, n).
    for (const Ext80 &bits : values[1].real) {
      sizes.push_back(sizeArgument(node.arguments[1], scalar(ValueClass::Double, bits)));
    }
    if (sizes.empty()) {
      fail(node.arguments[1], "reshape() needs sizes");
    }
  } else {
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (values[i].real.empty() && isNumericClass(values[i].valueClass)) {
        if (placeholder) {
          fail(node.arguments[i], "only one size may be []");
        }
        placeholder = sizes.size();
        // The 1 holds the place of the unknown size without changing the product of the others.
        sizes.push_back(extendedFromDouble(1));
      } else {
        sizes.push_back(sizeArgument(node.arguments[i], values[i]));
      }
    }
  }
  std::vector<std::size_t> dims = dimensionsOf(sizes);
  Value value = std::move(call.values[0]);
  if (placeholder) {
    const std::size_t known = elementCount(dims);
    // For 12 elements and the sizes ([], 3), `known` is 3 and the open size becomes 4. A zero
    // product is tested first, as it would divide by zero and leave the open size undetermined.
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
    // Only the dims change; the element lists stay as they are, so the elements keep their storage
    // order.
    value.dims = dims;
  } else {
    if (dims.size() < 2) {
      fail(node, "reshape() of a plain array needs at least two sizes");
    }
    value.dims = matlabDims(dims);
  }
  return value;
}

Value cellArray(Call &call) {
  Value value;
  value.valueClass = ValueClass::Cell;
  // Each cell is a whole Value, so that is the size charged for it, not kWidenedBytes.
  value.dims = newArrayDims(call, sizeArguments(call, 0, call.values.size()), sizeof(Value));
  allocating(value.dims, sizeof(Value), [&] {
    // Each new cell starts out holding an empty 0x0 double, MATLAB's [].
    value.children.assign(elementCount(value.dims), filledArray(ValueClass::Double, {0, 0}, 0));
    return 0;
  });
  return value;
}

constexpr char kStructCount[] = "struct() takes no arguments or a field name and a value";

Value structure(Call &call) {
  // The table can only give the range 0 to 2, so the count of one in its middle is refused here,
  // with the same message.
  if (call.values.size() == 1) {
    fail(call.node, kStructCount);
  }
  Value value;
  value.valueClass = ValueClass::Struct;
  value.dims = {1, 1};
  if (call.values.size() == 2) {
    // The field name goes into `name` and its value becomes the one child; struct() leaves both
    // empty.
    value.name = textOf(call.node.arguments[0], call.values[0]);
    value.children.push_back(std::move(call.values[1]));
  }
  return value;
}

Value sparse(Call &call) {
  Value &source = numericArgument(call.node.arguments[0], call.values[0]);
  if (source.dims.size() != 2 ||
      (source.valueClass != ValueClass::Double && source.valueClass != ValueClass::Logical)) {
    fail(call.node, "sparse() takes a two-dimensional double or logical array");
  }
  // Logical input becomes double before it is marked sparse. This function only sets the flag and
  // drops no zeros from the list.
  Value value = convertTo(std::move(source), ValueClass::Double);
  value.sparse = true;
  return value;
}

Value object(Call &call) {
  Value value;
  value.valueClass = ValueClass::Object;
  value.dims = {1, 1};
  value.name = textOf(call.node.arguments[0], call.values[0]);
  // With the name alone `children` stays empty, and that marks the field as unset.
  if (call.values.size() == 2) {
    value.children.push_back(std::move(call.values[1]));
  }
  return value;
}

Value extendedObject(Call &call) {
  const Node &node = call.node;
  std::vector<Value> &values = call.values;
  if (values.empty()) {
    Value empty;
    empty.valueClass = ValueClass::Extended;
    empty.dims = {0, 0};
    return empty;
  }
  Value real =
      convertTo(std::move(numericArgument(node.arguments[0], values[0])), ValueClass::Extended);
  // A single argument may already be complex and stays so; only the two-argument form insists on
  // real parts.
  if (values.size() == 1) {
    return real;
  }
  const Value imag = convertTo(numericArgument(node.arguments[1], values[1]), ValueClass::Extended);
  if (real.complex || imag.complex) {
    fail(node, "extended(E, F) takes real parts");
  }
  // Unlike complex(), a scalar is not spread here: extended([1 2], 3) fails.
  if (real.dims != imag.dims) {
    fail(node, "extended(E, F) takes parts of the same size");
  }
  real.complex = true;
  real.imag = imag.real;
  return real;
}

// npy('FILE'): a .npy file's array as extended values (npy_format.hpp).
Value npyArray(Call &call) {
  Value value;
  value.valueClass = ValueClass::Extended;
  // The reader calls back with the shape and gets pointers to the storage to fill. They point into
  // `value`, so its vectors must not be resized again until the reader has returned.
  readNpyFile(textOf(call.node.arguments[0], call.values[0]), call.budget,
              [&](const std::vector<std::size_t> &dims, bool complex) {
                const std::size_t count = elementCount(dims);
                allocating(dims, complex ? 2 * kWidenedBytes : kWidenedBytes, [&] {
                  value.real.resize(count);
                  value.imag.resize(complex ? count : 0);
                  return 0;
                });
                value.dims = dims;
                value.complex = complex;
                static_assert(sizeof(Ext80) == 10, "values lie 10 bytes apart");
                // An empty vector has no element 0 to take an address from, so null stands for it:
                // both parts for an empty array, the imaginary one for a real array.
                return NpyBlocks{value.real.empty() ? nullptr : value.real[0].data(),
                                 value.imag.empty() ? nullptr : value.imag[0].data()};
              });
  return value;
}

// In the order --help lists them.
const Function kFunctions[] = {
    {"complex", 1, 2, nullptr, false, complexOf, "complex(A, B)  "},
    {"double", 1, 1, nullptr, false, converted, "double(E) "},
    {"single", 1, 1, nullptr, false, converted, "single(E) "},
    {"int8", 1, 1, nullptr, false, converted, "int8(E) ... "},
    {"uint8", 1, 1, nullptr, false, converted, ""},
    {"int16", 1, 1, nullptr, false, converted, ""},
    {"uint16", 1, 1, nullptr, false, converted, ""},
    {"int32", 1, 1, nullptr, false, converted, ""},
    {"uint32", 1, 1, nullptr, false, converted, ""},
    {"int64", 1, 1, nullptr, false, converted, ""},
    {"uint64", 1, 1, nullptr, false, converted, "uint64(E) "},
    {"logical", 1, 1, nullptr, false, converted, "logical(E)\n"},
    {"char", 1, 1, nullptr, false, converted, ""},
    {"zeros", 0, kAnyCount, nullptr, false, zeros, "zeros(d1,...) "},
    {"ones", 0, kAnyCount, nullptr, false, ones, "ones(...) "},
    {"rand", 0, kAnyCount, nullptr, false, rand, "rand(...) "},
    {"Inf", 0, kAnyCount, nullptr, false, infinities, "Inf(...) "},
    {"inf", 0, kAnyCount, nullptr, false, infinities, ""},
    {"NaN", 0, kAnyCount, nullptr, false, nans,
     "NaN(...) (last argument\nmay be a class name: zeros(2,3,'int8'))  "},
    {"nan", 0, kAnyCount, nullptr, false, nans, ""},
    {"true", 0, kAnyCount, nullptr, false, trues, ""},
    {"false", 0, kAnyCount, nullptr, false, falses, ""},
    {"reshape", 2, kAnyCount, "reshape() takes an array and sizes", false, reshape,
     "reshape(E, d1, ...)\n"},
    {"cell", 0, kAnyCount, nullptr, false, cellArray, "cell(d1,...)  {}  {A, B}  "},
    {"struct", 0, 2, kStructCount, false, structure, "struct()  struct('NAME', E)  "},
    {"sparse", 1, 1, nullptr, false, sparse, "sparse(E)  @name\n"},
    {"extended", 0, 2, nullptr, true, extendedObject,
     "extended(E)     an extended object; number literals inside E are read\n"
     "                straight into 80 bits (decimal rounded once, hex\n"
     "                exact); #HHHH... (20 hex digits, bytes 0 to 9) is a\n"
     "                raw value there: #0000000000000080FF3F is 1\n"
     "extended(E, F)  complex, real parts E and imaginary parts F\n"
     "extended()      the empty extended object\n"
     "reshape(extended(E), 3) gives storage dimensions [10,3] exactly\n"},
    {"object", 1, 2, nullptr, false, object,
     "object('NAME', E), object('NAME')  an object of class NAME on a 1x1\n"
     "                struct whose field \"extended\" holds E (or is unset)\n"},
    {"npy", 1, 1, nullptr, false, npyArray,
     "npy('FILE')     the .npy file's array as extended values (numpy's long\n"
     "                double bit for bit; double, single, integers widened)\n",
     true},
};

}  // namespace

// Compares names exactly, which is why Inf and inf have a row each. The pointer refers to the
// constant table and stays valid; null means that no function has this name.
const Function *findFunction(std::string_view name) {
  for (const Function &function : kFunctions) {
    if (name == function.name) {
      return &function;
    }
  }
  return nullptr;
}

// Both limits are inclusive. The count is that of the arguments as written in the call, and the
// handlers rely on it when they index their values.
void checkArgumentCount(const Function &function, const Node &call) {
  const std::size_t count = call.arguments.size();
  if (count >= function.least && count <= function.most) {
    return;
  }
  if (function.countMessage != nullptr) {
    fail(call, function.countMessage);
  }
  // Gives, for instance, "complex() takes 1 to 2 arguments". Rows with kAnyCount do not get this
  // far: they either accept zero arguments or, like reshape, bring a message of their own. A new
  // row with kAnyCount and a minimum needs one too.
  fail(call, call.text + "() takes " +
                 (function.least == function.most
                      ? std::to_string(function.least)
                      : std::to_string(function.least) + " to " + std::to_string(function.most)) +
                 " arguments");
}

// Joins the help pieces with nothing in between, so spaces and line ends must be part of the
// pieces, and reordering the rows changes the layout. Aliases have an empty piece and add nothing.
std::string functionList(std::size_t indent) {
  const std::string margin(indent, ' ');
  std::string text;
  bool lineStart = true;
  for (const Function &function : kFunctions) {
    for (const char *c = function.help; *c != '\0'; ++c) {
      // The margin waits for the next character instead of following the line end, so a final line
      // end leaves no stray spaces. `lineStart` outlives each row because one line of help may be
      // made of several rows' pieces.
      if (lineStart) {
        text += margin;
      }
      text += *c;
      lineStart = *c == '\n';
    }
  }
  return text;
}

}  // namespace notation
