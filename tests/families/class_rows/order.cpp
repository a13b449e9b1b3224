// The order the comparisons, sort, min and max take: exact integer code on the bytes.
#include "class_family.hpp"

namespace families::class_rows {

extern const ClassFamily order = {"extended.order", 0x5EED0006, nullptr, nullptr,
                                  nullptr,          nullptr,    {}};

}  // namespace families::class_rows
