#pragma once
/// A marker the level data puts on objects; it has no behaviour of its own.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class DestroyOnMobile_Mobile : public rt::Component {
public:
    static void reflect(rt::Reflect<DestroyOnMobile_Mobile>&) {}
};

} // namespace Corvane::Ledgeworks
