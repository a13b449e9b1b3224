// abs, sign and eps of real values: exact integer code on the bytes.
#include "class_family.hpp"

namespace families::class_rows {

extern const ClassFamily realfunctions = {
    "extended.realfunctions", 0x5EED0007, nullptr, nullptr, nullptr, nullptr, {}};

}  // namespace families::class_rows
