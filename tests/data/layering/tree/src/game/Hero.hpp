#pragma once
#include "rt/physics/Body.hpp"
