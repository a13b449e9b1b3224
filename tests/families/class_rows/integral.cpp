// floor, ceil, fix and round: exact integer code on the format.
#include "class_family.hpp"

namespace families::class_rows {

extern const ClassFamily integral = {
    "extended.integral", 0x5EED0004, nullptr, nullptr, nullptr, nullptr, {}};

}  // namespace families::class_rows
