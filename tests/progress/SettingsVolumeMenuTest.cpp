// The settings panel's volume pieces: the music and sound sliders load and save their keys, the
// music source picks up the saved music volume, and the global volume operation.
#include "Registration.hpp"
#include "progress/AudioControl_Mobile.hpp"
#include "progress/MusicVolume.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Selectable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// Runs the volume components of the settings panel against the settings store and checks the
// sliders, a music source and the listener volume. Tests prepare the store and add objects to
// scene_, then run() hands that scene to the engine and steps frames. The components load on start
// and save through an operation bound to the slider's change event. This position differs from the
// stored volumes used below, so an untouched slider can be told from a moved one.
constexpr float kDesignerPosition = 0.2f;

class SettingsVolume : public ::testing::Test {
protected:
    void SetUp() override {
        app::registerAll(rt::Registry::global());
        rt::setLogEcho(false);
        rt::Engine::instance().reset();
        rt::settings().close();
        rt::settings().deleteAll();
        scene_ = std::make_unique<rt::Scene>("settings", -1);
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::settings().deleteAll();
        // The listener volume belongs to the whole process, and one test here sets it to 0.25.
        rt::Audio::setListenerVolume(1.0f);
        // Empties the collected log, so a later test that counts lines does not find these.
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    /// A slider at its designer position carrying the registered volume component typeName,
    /// whose save operation is bound to the slider's change event as the settings panel binds it.
    rt::Slider& addSlider(const char* typeName, const char* saveOperation) {
        rt::GameObject* object = scene_->createObject("Slider");
        auto* slider = object->addComponent<rt::Slider>();
        // Set before the save operation is bound, so placing the slider writes nothing to the
        // store.
        slider->setValue(kDesignerPosition);
        const rt::TypeInfo* type = rt::Registry::global().find(typeName);
        // Created from its registered name, so one helper serves both volume types without naming
        // either in C++.
        object->addComponent(rt::Registry::global().create(*type), type, type->callPointMask);
        slider->onValueChanged.add({object, type, type->op(saveOperation), {}});
        return *slider;
    }
    void run(int frames) {
        // Only the first call hands over the scene; later calls just step frames. Objects
        // therefore have to be added before the first run().
        if (scene_) rt::Engine::instance().setScene(std::move(scene_));
        for (int i = 0; i < frames; ++i) rt::Engine::instance().frame(1.0f / 60.0f);
    }

    std::unique_ptr<rt::Scene> scene_;
};

struct SliderCase {
    const char* key;
    const char* type;
    const char* save;
};

void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.key; }

class VolumeSlider : public SettingsVolume, public ::testing::WithParamInterface<SliderCase> {
protected:
    rt::Slider& add() { return addSlider(GetParam().type, GetParam().save); }
    const char* key() const { return GetParam().key; }
};

TEST_P(VolumeSlider, StoredZeroLeavesTheDesignerPosition) {
    // A stored zero counts as no saved volume, so the slider should neither jump to 0 nor write
    // its 0.2 over the key.
    rt::settings().setFloat(key(), 0.0f);
    rt::Slider& slider = add();
    run(2);
    EXPECT_FLOAT_EQ(slider.value(), kDesignerPosition);
    EXPECT_FLOAT_EQ(rt::settings().getFloat(key()), 0.0f) << "nothing was saved by merely opening";
}

TEST_P(VolumeSlider, StoredVolumeMovesTheSlider) {
    rt::settings().setFloat(key(), 0.65f);
    rt::Slider& slider = add();
    run(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.65f);
}

TEST_P(VolumeSlider, EveryChangeIsSavedAtOnce) {
    rt::Slider& slider = add();
    run(1);
    slider.setValue(0.4f);
    // Checked without a frame in between: the change event has to save the new value itself.
    EXPECT_FLOAT_EQ(rt::settings().getFloat(key()), 0.4f);
    slider.setValue(0.9f);
    EXPECT_FLOAT_EQ(rt::settings().getFloat(key()), 0.9f) << "the save must not lag one change behind";
}

INSTANTIATE_TEST_SUITE_P(MusicAndSound, VolumeSlider,
                         ::testing::Values(SliderCase{"SVolumeM", "VolumeMusic", "SawM"},
                                           SliderCase{"SVolumeS", "VolumeSound", "SawS"}),
                         [](const auto& info) { return std::string(info.param.key); });

struct MusicCase {
    const char* name;
    float stored;
    float expected;
};

void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class MusicSource : public SettingsVolume, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicSource, TakesTheSavedVolumeUnlessZero) {
    rt::settings().setFloat("SVolumeM", GetParam().stored);
    rt::GameObject* object = scene_->createObject("Music");
    auto* source = object->addComponent<rt::SoundSource>();
    source->music = true;
    // The designer's volume, which stays when the store holds 0 and gives way to a stored 0.5.
    source->volume = 0.3f;
    auto* follower = object->addComponent<MusicVolume>();
    run(1);
    EXPECT_FLOAT_EQ(source->volume, GetParam().expected);
    // The component's own field must agree with the source: for a stored 0 it holds 0.3, not 0.
    EXPECT_FLOAT_EQ(follower->VolumeM, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(StoredOrDesigner, MusicSource,
                         ::testing::Values(MusicCase{"StoredZero", 0.0f, 0.3f}, MusicCase{"StoredHalf", 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsVolume, AdjustVolumeSetsTheListenerVolumeFromADesignerEvent) {
    rt::GameObject* object = scene_->createObject("Audio");
    object->addComponent<Quillmoor::AudioControl_Mobile>();
    const rt::TypeInfo* type = rt::Registry::global().find("Quillmoor::AudioControl_Mobile");
    rt::DesignerEvent event;
    // The volume is fixed in the binding; raise() is called without an argument and the operation
    // receives 0.25.
    event.add({object, type, type->op("AdjustVolume"), rt::Value::ofFloat(0.25f)});
    run(1);
    event.raise();
    EXPECT_FLOAT_EQ(rt::Audio::listenerVolume(), 0.25f);
}

} // namespace
