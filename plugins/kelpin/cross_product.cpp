#include "cross_product.hpp"
