/*
 * Switches a referenced panel on, so NoAdsPanel must be assigned before the object is enabled.
 */
#include "progress/NoADS.hpp"

#include "rt/core/GameObject.hpp"

void NoADS::onEnable() { NoAdsPanel->setActive(true); }

void NoADS::OffEnable() { NoAdsPanel->setActive(true); }

void NoADS::reflect(rt::Reflect<NoADS>& r) { r.field("NoAdsPanel", &NoADS::NoAdsPanel).op("OffEnable", &NoADS::OffEnable); }
