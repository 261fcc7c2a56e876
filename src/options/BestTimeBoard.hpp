#pragma once
/// The best times on the level map: on start, each level that has one gets a label with it beside
/// its stars, a copy of the label template under the level's button.
#include "progress/LevelSelectManager.hpp"

#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class BestTimeBoard : public rt::Component {
public:
    /// The map, whose level buttons the labels go under.
    rt::Ref<LevelSelectManager> map;
    /// A Text object placed relative to its button's centre.
    rt::Template label;

    void start() override;

    static void reflect(rt::Reflect<BestTimeBoard>& r);
};

} // namespace Quillmoor
