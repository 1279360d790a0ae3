#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponentTypes.h"
#include "engine/assets/SpriteLinks.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/TemplateCompiler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VectorSprite.h"

namespace assettest {

enum class Mood { Calm, Angry };

} // namespace assettest

template <> struct engine::EnumNames<assettest::Mood> {
    static constexpr std::pair<std::string_view, assettest::Mood> Values[] = {
        {"Calm", assettest::Mood::Calm}, {"Angry", assettest::Mood::Angry}};
};

namespace assettest {

class Marker : public engine::Component {
public:
    int Value = 0;
};

// Registered with Marker as its base, so that Ref<Marker> fields may point at it.
class SpecialMarker : public Marker {};

// A component with a field of every kind templates can give, which notes what it found when it woke.
class Sample : public engine::Component {
public:
    int Count = 0;
    float Speed = 0;
    bool Flag = false;
    std::string Label;
    engine::Vec2 Offset;
    engine::Vec3 Point;
    engine::Color Tint;
    Mood Temper = Mood::Calm;
    std::vector<int> Numbers;
    std::shared_ptr<const engine::VectorSprite> Picture;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<Marker> MarkerRef;
    std::vector<engine::Ref<engine::GameObject>> Parts;

    void SetSpeed(float speed) { Speed = speed; }

    int countAtAwake = -1;
    bool targetAtAwake = false;
    bool markerAtAwake = false;
    void Awake() override {
        countAtAwake = Count;
        targetAtAwake = static_cast<bool>(Target);
        markerAtAwake = static_cast<bool>(MarkerRef);
    }
};

inline void RegisterTestTypes(engine::ComponentRegistry& registry) {
    registry.Add<Sample>("Sample")
        .Field("Count", &Sample::Count)
        .Field("Speed", &Sample::SetSpeed)
        .Field("Flag", &Sample::Flag)
        .Field("Label", [](Sample& s, std::string text) { s.Label = "<" + text + ">"; })
        .Field("Offset", &Sample::Offset)
        .Field("Point", &Sample::Point)
        .Field("Tint", &Sample::Tint)
        .Field("Temper", &Sample::Temper)
        .Field("Numbers", &Sample::Numbers)
        .Field("Picture", &Sample::Picture)
        .Field("Target", &Sample::Target)
        .Field("MarkerRef", &Sample::MarkerRef)
        .Field("Parts", &Sample::Parts);
    registry.Add<Marker>("Marker").Field("Value", &Marker::Value, [](int value) {
        return value < 0 ? std::string("must not be negative") : std::string();
    });
    registry.Add<SpecialMarker>("SpecialMarker").Base<Marker>().Field("Value", &Marker::Value);
}

// The test types and the engine's own, and the one tag the test templates give.
inline const engine::ComponentRegistry& TestRegistry() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry filled;
        engine::EngineComponentTypes::Register(filled);
        RegisterTestTypes(filled);
        filled.AddTag("Enemy");
        return filled;
    }();
    return registry;
}

// Compiles one tree as template "T"; sprites, when given, are the ones that exist.
inline engine::Template Compile(const engine::AssetJson& root, engine::SpriteLinks& links,
                                const engine::SpritePackage* sprites = nullptr) {
    engine::TemplateCompiler compiler(TestRegistry(), links, sprites);
    return compiler.Compile("T", "Test/T.json", false, root);
}

// The message of the AssetError that compiling the tree raises; empty when it compiles.
inline std::string CompileError(const engine::AssetJson& root,
                                const engine::SpritePackage* sprites = nullptr) {
    engine::SpriteLinks links;
    try {
        Compile(root, links, sprites);
    } catch (const engine::AssetError& error) {
        return error.what();
    }
    return "";
}

inline std::shared_ptr<const engine::VectorSprite> Dot(const std::string& name) {
    return std::make_shared<const engine::VectorSprite>(
        name, std::vector<engine::VectorShape>{engine::VectorShape::Circle("dot", {0, 0}, 5, {})});
}

} // namespace assettest
