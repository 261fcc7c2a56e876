#include "rt/core/Object.hpp"

#include "Private.hpp"
