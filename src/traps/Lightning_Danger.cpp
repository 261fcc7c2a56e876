#include "traps/Lightning_Danger.hpp"

#include "rt/core/GameObject.hpp"

void Lightning_Danger::start() { invoke("Light_TRU", Delay ? 0.0f : Time); }

void Lightning_Danger::Light_TRU() {
    lightning->setActive(true);
    invoke("Light_FALS", Time);
}

void Lightning_Danger::Light_FALS() {
    lightning->setActive(false);
    invoke("Light_TRU", Diffe ? Time_False : Time);
}

void Lightning_Danger::reflect(rt::Reflect<Lightning_Danger>& r) {
    r.field("lightning", &Lightning_Danger::lightning)
     .field("Time", &Lightning_Danger::Time)
     .field("Time_False", &Lightning_Danger::Time_False)
     .field("Delay", &Lightning_Danger::Delay)
     .field("Diffe", &Lightning_Danger::Diffe)
     .op("Light_TRU", &Lightning_Danger::Light_TRU)
     .op("Light_FALS", &Lightning_Danger::Light_FALS);
}
