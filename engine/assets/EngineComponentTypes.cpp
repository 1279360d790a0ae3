/*
 * Fills a ComponentRegistry with the engine's rendering and physics components. Each Add call
 * yields a builder, and each Field call on it stores a reader under the name used in templates.
 * The setter's parameter type selects the FieldCodec that parses the JSON, so changing a parameter
 * type here changes what templates may contain. Fields shared by renderers or colliders come from
 * two helper templates, which also declare the common base. The setters run later, when a template
 * is instantiated.
 */
#include "engine/assets/EngineComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/TextAlignNames.h"

// The spelling must match exactly, case included: "world" is refused with "expected one of World,
// Overlay". These specialisations have to stand before the Field calls that use the enums, because
// those calls instantiate the codec that reads Values.
template <> struct engine::EnumNames<engine::RenderSpace> {
    static constexpr std::pair<std::string_view, RenderSpace> Values[] = {{"World", RenderSpace::World},
                                                                          {"Overlay", RenderSpace::Overlay}};
};
template <> struct engine::EnumNames<engine::RigidbodyType2D> {
    static constexpr std::pair<std::string_view, RigidbodyType2D> Values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};
template <> struct engine::EnumNames<engine::CapsuleDirection2D> {
    static constexpr std::pair<std::string_view, CapsuleDirection2D> Values[] = {
        {"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}};
};

namespace engine {

namespace {

// Runs once when the template is read, not for each instance, so an unknown layer is reported
// together with its node and field. An empty result means the name is accepted.
std::string CheckSortingLayer(const std::string& name) {
    return SortingLayers::IndexOf(name) ? "" : "no sorting layer named " + name;
}

// Zero is refused as well as negative numbers: 0.5 passes, 0 does not.
std::string CheckPositive(float value) {
    return value > 0 ? "" : "expected a number above 0";
}

// The fields every renderer has.
template <typename T> void AddRendererFields(ComponentTypeBuilder<T>& builder) {
    // The "template" keyword is required because the builder's type depends on T. Declaring
    // Renderer as a base lets a Ref<Renderer> field point at any component registered through this
    // helper.
    builder.template Base<Renderer>()
        .Field(
            "SortingLayer", [](Renderer& r, std::string name) { r.SetSortingLayer(name); }, CheckSortingLayer)
        .Field("OrderInLayer", &Renderer::SetOrderInLayer)
        .Field("Space", &Renderer::SetSpace);
}

// Every collider's fields; the object's tag and layer are the collider's.
template <typename T> void AddColliderFields(ComponentTypeBuilder<T>& builder) {
    // Collider2D becomes a kind of the component, so a Ref<Collider2D> field accepts each of the
    // collider shapes registered below.
    builder.template Base<Collider2D>()
        .Field("IsTrigger", &Collider2D::SetTrigger)
        .Field("Offset", &Collider2D::SetOffset);
}

// Ranges are given as [min, max].
FloatRange ToRange(Vec2 range) {
    // Vec2 serves only as the carrier for the JSON pair: [0.5, 2] arrives as x = 0.5 and y = 2 and
    // becomes {0.5, 2}.
    return {range.x, range.y};
}

} // namespace

// Call this once per registry, before templates are read against it. A second call would add the
// same names again, which the registry treats as a programming error.
void EngineComponentTypes::Register(ComponentRegistry& registry) {
    RegisterRendering(registry);
    RegisterPhysics(registry);
}

void EngineComponentTypes::RegisterRendering(ComponentRegistry& registry) {
    // The builder is kept in a variable because the helper takes it by non-const reference, which
    // a temporary cannot bind to. It only points at the type held by the registry, so it may go
    // out of scope once the fields are added.
    auto sprite = registry.Add<SpriteRenderer>("SpriteRenderer");
    AddRendererFields(sprite);
    sprite.Field("Sprite", &SpriteRenderer::SetSprite)
        .Field("Color", &SpriteRenderer::SetColor)
        .Field("FlipX", &SpriteRenderer::SetFlipX)
        .Field("FlipY", &SpriteRenderer::SetFlipY);

    auto line = registry.Add<LineRenderer>("LineRenderer");
    AddRendererFields(line);
    line.Field("Positions", &LineRenderer::SetPositions)
        .Field("UseWorldSpace", &LineRenderer::SetUseWorldSpace)
        .Field("Width", &LineRenderer::SetWidth)
        .Field("Color", &LineRenderer::SetColor)
        .Field("Loop", &LineRenderer::SetLoop)
        .Field("Dotted", &LineRenderer::SetDotted)
        .Field("DotSpacing", &LineRenderer::SetDotSpacing);

    auto particles = registry.Add<ParticleSystem>("ParticleSystem");
    AddRendererFields(particles);
    // These values live in the struct that Settings() gives access to, not behind setters of their
    // own, so each field needs a lambda. The lambda's second parameter picks the JSON form: int
    // refuses 2.5, Vec2 takes a [min, max] pair for the ranges but a plain vector for Gravity.
    particles.Field("Duration", [](ParticleSystem& p, float v) { p.Settings().duration = v; })
        .Field("Looping", [](ParticleSystem& p, bool v) { p.Settings().looping = v; })
        .Field("PlayOnStart", [](ParticleSystem& p, bool v) { p.Settings().playOnStart = v; })
        .Field("EmissionRate", [](ParticleSystem& p, float v) { p.Settings().emissionRate = v; })
        .Field("BurstCount", [](ParticleSystem& p, int v) { p.Settings().burstCount = v; })
        .Field("Lifetime", [](ParticleSystem& p, Vec2 v) { p.Settings().lifetime = ToRange(v); })
        .Field("Speed", [](ParticleSystem& p, Vec2 v) { p.Settings().speed = ToRange(v); })
        .Field("StartSize", [](ParticleSystem& p, Vec2 v) { p.Settings().startSize = ToRange(v); })
        .Field("SizeOverLife", [](ParticleSystem& p, Vec2 v) { p.Settings().sizeOverLife = ToRange(v); })
        .Field("StartColor", [](ParticleSystem& p, Color v) { p.Settings().startColor = v; })
        .Field("ColorAtBirth", [](ParticleSystem& p, Color v) { p.Settings().colorAtBirth = v; })
        .Field("ColorAtDeath", [](ParticleSystem& p, Color v) { p.Settings().colorAtDeath = v; })
        .Field("Gravity", [](ParticleSystem& p, Vec2 v) { p.Settings().gravity = v; })
        .Field("Direction", [](ParticleSystem& p, float v) { p.Settings().direction = v; })
        .Field("Spread", [](ParticleSystem& p, float v) { p.Settings().spread = v; })
        .Field("MaxParticles", [](ParticleSystem& p, int v) { p.Settings().maxParticles = v; });

    auto text = registry.Add<WorldText>("WorldText");
    AddRendererFields(text);
    // FontSize uses the overload with a check: the codec first makes sure the value is a number,
    // then CheckPositive sees it.
    text.Field("Text", &WorldText::SetText)
        .Field("Color", &WorldText::SetColor)
        .Field("FontSize", &WorldText::SetFontSize, CheckPositive)
        .Field("Bold", &WorldText::SetBold)
        .Field("Align", &WorldText::SetAlign)
        .Field("OutlineColor",
               [](WorldText& t, Color color) {
                   // SetOutline replaces colour and width together, so each of the two outline
                   // fields passes the other's current value back in. That makes them independent
                   // of order: width 2 and then red gives {current colour, 2} and then {red, 2},
                   // and the reverse order ends the same.
                   t.SetOutline({color, t.Outline().width});
               })
        .Field("OutlineWidth", [](WorldText& t, float width) {
            t.SetOutline({t.Outline().color, width});
        });

    registry.Add<Camera>("Camera").Field("BackgroundColor", &Camera::SetBackgroundColor);
}

void EngineComponentTypes::RegisterPhysics(ComponentRegistry& registry) {
    // No Base call is needed for references to a body, since a type is always a kind of itself.
    registry.Add<Rigidbody2D>("Rigidbody2D")
        .Field("BodyType", &Rigidbody2D::SetBodyType)
        .Field("Mass", &Rigidbody2D::SetMass)
        .Field("GravityScale", &Rigidbody2D::SetGravityScale)
        .Field("Drag", &Rigidbody2D::SetDrag)
        .Field("AngularDrag", &Rigidbody2D::SetAngularDrag)
        .Field("FreezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Field("Simulated", &Rigidbody2D::SetSimulated);

    auto box = registry.Add<BoxCollider2D>("BoxCollider2D");
    AddColliderFields(box);
    box.Field("Size", &BoxCollider2D::SetSize);
    auto circle = registry.Add<CircleCollider2D>("CircleCollider2D");
    AddColliderFields(circle);
    circle.Field("Radius", &CircleCollider2D::SetRadius);
    auto capsule = registry.Add<CapsuleCollider2D>("CapsuleCollider2D");
    AddColliderFields(capsule);
    // Direction is given by name, "Vertical" or "Horizontal", from the table at the top.
    capsule.Field("Size", &CapsuleCollider2D::SetSize).Field("Direction", &CapsuleCollider2D::SetDirection);
    auto polygon = registry.Add<PolygonCollider2D>("PolygonCollider2D");
    AddColliderFields(polygon);
    polygon.Field("Points", &PolygonCollider2D::SetPoints);

    // ConnectedBody is given as a node path and resolved anew for each instance, so every copy of
    // a template is joined to its own body. Reading the template fails if the named node has no
    // Rigidbody2D. Limits splits one pair into two arguments: [-45, 90] calls SetLimits(-45, 90).
    registry.Add<HingeJoint2D>("HingeJoint2D")
        .Field("ConnectedBody",
               [](HingeJoint2D& j, Ref<Rigidbody2D> body) { j.SetConnectedBody(body.Get()); })
        .Field("Anchor", &HingeJoint2D::SetAnchor)
        .Field("ConnectedAnchor", &HingeJoint2D::SetConnectedAnchor)
        .Field("AutoConfigureConnectedAnchor", &HingeJoint2D::SetAutoConfigureConnectedAnchor)
        .Field("UseLimits", &HingeJoint2D::SetUseLimits)
        .Field("Limits", [](HingeJoint2D& j, Vec2 limits) { j.SetLimits(limits.x, limits.y); })
        .Field("EnableCollision", &HingeJoint2D::SetEnableCollision);
}

} // namespace engine
