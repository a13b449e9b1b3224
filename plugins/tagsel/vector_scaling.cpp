#include "vector_scaling.hpp"
