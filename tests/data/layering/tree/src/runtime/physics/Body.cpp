#include "rt/physics/Body.hpp"

#include "World.hpp"

#include <box2d/box2d.h>
