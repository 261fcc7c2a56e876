#pragma once
/// A box the character pushes sideways only while it rests on ground: off the ground its body
/// may only move up and down, so a box pushed off a ledge falls straight.
#include "rt/core/Reflect.hpp"

class MovBox : public rt::Component {
public:
    void onContactStay(rt::GameObject& other) override;
    void onContactExit(rt::GameObject& other) override;

    static void reflect(rt::Reflect<MovBox>& r);
};
