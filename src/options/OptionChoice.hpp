#pragma once
/// One row of the options screen: a button that steps its option to the next of its choices
/// (wrapping round) and shows the current one in both languages. The option is an "opt_" key of
/// OptionKeys, or "fullscreen", which is the window's own state (F11 switches it too).
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

#include <string>
#include <vector>

namespace Quillmoor {

class OptionChoice : public rt::Component {
public:
    /// The option's key text ("opt_shake") or "fullscreen".
    std::string option;
    /// Names of the choices in the key's order of allowed values (off, on for on/off options).
    std::vector<std::string> choicesEn;
    std::vector<std::string> choicesRu;
    rt::Ref<rt::Text> labelEn;
    rt::Ref<rt::Text> labelRu;

    void update() override;

    /// Steps to the next choice, stores it and applies it at once.
    void Next();

    static void reflect(rt::Reflect<OptionChoice>& r);

private:
    /// Position of the current value among the choices; -1 for an unknown option.
    int currentIndex() const;
};

} // namespace Quillmoor
