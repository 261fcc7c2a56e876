#include "traps/RespObjekt.hpp"

#include "rt/core/GameObject.hpp"

void RespObjekt::Respaun() {
    // The scale goes onto the source itself, so every later copy (and a scene source) keeps it.
    rt::GameObject& source = *rt::require(Objekt.prototype(), "Objekt");
    source.setLocalScale(rt::Vec3(Scale));
    rt::instantiate(source, gameObject().position(), gameObject().rotation());
}

void RespObjekt::reflect(rt::Reflect<RespObjekt>& r) {
    r.field("Objekt", &RespObjekt::Objekt).field("Scale", &RespObjekt::Scale).op("Respaun", &RespObjekt::Respaun);
}
