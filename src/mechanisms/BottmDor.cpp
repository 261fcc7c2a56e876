#include "mechanisms/BottmDor.hpp"

#include "rt/physics/Physics.hpp"

void BottmDor::PlayTrue() { rt::require(DorPlatform->getComponent<rt::Body>(), "Body")->setType(rt::BodyType::Dynamic); }

void BottmDor::reflect(rt::Reflect<BottmDor>& r) { r.field("DorPlatform", &BottmDor::DorPlatform).op("PlayTrue", &BottmDor::PlayTrue); }
