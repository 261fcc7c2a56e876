#pragma once
#include "rt/core/Object.hpp"
