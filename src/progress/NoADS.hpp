#pragma once
/// Shows its panel whenever its object is enabled, or when OffEnable is called.
#include "rt/core/Reflect.hpp"

class NoADS : public rt::Component {
public:
    rt::Ref<rt::GameObject> NoAdsPanel;

    void onEnable() override;

    /// Activates NoAdsPanel.
    void OffEnable();

    static void reflect(rt::Reflect<NoADS>& r);
};
