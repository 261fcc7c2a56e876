#include "options/BestTimeBoard.hpp"

#include "options/OptionKeys.hpp"
#include "options/TimeAttack.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/ui/Text.hpp"

namespace Quillmoor {

void BestTimeBoard::start() {
    for (int level = 1; level <= LevelSelectManager::kLevels; ++level) {
        const std::optional<int> best = OptionKeys::BestTime.read(level);
        const rt::Ref<rt::Button>& button = map->Level_[static_cast<size_t>(level - 1)];
        if (!best || !button) continue;
        rt::GameObject& owner = button->gameObject();
        rt::GameObject* shown = rt::instantiate(label, owner.position(), owner.rotation(), &owner);
        rt::Text* text = shown ? shown->getComponent<rt::Text>() : nullptr;
        if (text) text->text = TimeAttack::formatTime(*best);
    }
}

void BestTimeBoard::reflect(rt::Reflect<BestTimeBoard>& r) {
    r.field("map", &BestTimeBoard::map).field("label", &BestTimeBoard::label);
}

} // namespace Quillmoor
