#pragma once
/// A loading screen's progress bar: fills its image with the progress of the scene loading in
/// the background (empty until the load starts).
#include "rt/core/Reflect.hpp"
#include "rt/ui/Graphic.hpp"

namespace Quillmoor {

class LoadingBar : public rt::Component {
public:
    /// The bar's filling image (fill method Horizontal).
    rt::Ref<rt::Image> fill;

    void update() override;

    static void reflect(rt::Reflect<LoadingBar>& r);
};

} // namespace Quillmoor
