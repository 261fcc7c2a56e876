#pragma once
/// A quit button: starts the scene's fade-out and quits at once.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class QuitButton_Mobile : public rt::Component {
public:
    void QuitGame();

    static void reflect(rt::Reflect<QuitButton_Mobile>& r);
};

} // namespace Quillmoor
