#include "mechanisms/False.hpp"

void False::start() { Tru->setActive(true); }

void False::reflect(rt::Reflect<False>& r) { r.field("Tru", &False::Tru); }
