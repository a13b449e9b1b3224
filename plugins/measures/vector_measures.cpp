#include "vector_measures.hpp"
