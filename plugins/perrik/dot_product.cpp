#include "dot_product.hpp"
