#include "vector_addition.hpp"
