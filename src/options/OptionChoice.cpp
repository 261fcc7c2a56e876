#include "options/OptionChoice.hpp"

#include "options/OptionKeys.hpp"
#include "options/Options.hpp"

#include "rt/core/Log.hpp"
#include "rt/render/Window.hpp"

#include <algorithm>

namespace Quillmoor {

namespace {

constexpr std::string_view kFullscreen = "fullscreen";

const OptionKeys::ChoiceKey* findKey(std::string_view text) {
    for (const OptionKeys::ChoiceKey* key : OptionKeys::all()) {
        if (key->text == text) return key;
    }
    return nullptr;
}

void show(const rt::Ref<rt::Text>& label, const std::vector<std::string>& names, int index) {
    if (!label || index < 0 || index >= static_cast<int>(names.size())) return;
    if (label->text != names[index]) label->text = names[index];
}

} // namespace

int OptionChoice::currentIndex() const {
    if (option == kFullscreen) return rt::Window::fullscreen() ? 1 : 0;
    const OptionKeys::ChoiceKey* key = findKey(option);
    if (!key) return -1;
    const auto at = std::ranges::find(key->allowed, key->read());
    return static_cast<int>(at - key->allowed.begin());
}

void OptionChoice::update() {
    const int index = currentIndex();
    show(labelEn, choicesEn, index);
    show(labelRu, choicesRu, index);
}

void OptionChoice::Next() {
    if (option == kFullscreen) {
        rt::Window::setFullscreen(!rt::Window::fullscreen());
        return;
    }
    const OptionKeys::ChoiceKey* key = findKey(option);
    if (!key) {
        rt::log("options: " + gameObject().path() + " names no option \"" + option + "\"");
        return;
    }
    const size_t next = (static_cast<size_t>(currentIndex()) + 1) % key->allowed.size();
    key->write(key->allowed[next]);
    Options::apply();
    update();
}

void OptionChoice::reflect(rt::Reflect<OptionChoice>& r) {
    r.field("option", &OptionChoice::option)
        .field("choicesEn", &OptionChoice::choicesEn)
        .field("choicesRu", &OptionChoice::choicesRu)
        .field("labelEn", &OptionChoice::labelEn)
        .field("labelRu", &OptionChoice::labelRu)
        .op("Next", &OptionChoice::Next);
}

} // namespace Quillmoor
