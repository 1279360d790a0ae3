#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/assets/ComponentType.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

// How a registered setter gives its value to a component of type T:
//   R (C::*)(V)   a setter of T or of a base of T (any return type is ignored)
//   V C::*        a public data member
//   a callable    (T&, V), e.g. a lambda
template <typename T, typename Setter> struct FieldSetterOf;

template <typename T, typename C, typename R, typename Arg> struct FieldSetterOf<T, R (C::*)(Arg)> {
    static_assert(std::is_base_of_v<C, T>, "the setter belongs to another type");
    using Value = std::remove_cvref_t<Arg>;
    static void Apply(R (C::*setter)(Arg), T& target, Value value) { (target.*setter)(std::move(value)); }
};

template <typename T, typename C, typename M>
requires(!std::is_function_v<M>) struct FieldSetterOf<T, M C::*> {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
    using Value = M;
    static void Apply(M C::*member, T& target, Value value) { target.*member = std::move(value); }
};

template <typename T, typename F, typename Call> struct CallableSetterOf;
template <typename T, typename F, typename R, typename Target, typename Arg>
struct CallableSetterOf<T, F, R (F::*)(Target&, Arg) const> {
    using Value = std::remove_cvref_t<Arg>;
    static void Apply(const F& setter, T& target, Value value) { setter(target, std::move(value)); }
};

template <typename T, typename F>
requires std::is_class_v<F>
struct FieldSetterOf<T, F> : CallableSetterOf<T, F, decltype(&F::operator())> {
};

// Registers the fields of one component type:
//   registry.Add<SpriteRenderer>("SpriteRenderer").Base<Renderer>().Field("FlipX",
//   &SpriteRenderer::SetFlipX);
template <typename T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(&type) {}

    template <typename Setter> ComponentTypeBuilder& Field(std::string name, Setter setter) {
        _type->AddField(std::move(name), Reader<Setter>(std::move(setter), nullptr));
        return *this;
    }
    // With a check of the value read: it returns why the value is refused, or an empty text. Only for
    // values that are the same in every instance (not references).
    template <typename Setter, typename Check>
    ComponentTypeBuilder& Field(std::string name, Setter setter, Check check) {
        _type->AddField(std::move(name), Reader<Setter>(std::move(setter), std::move(check)));
        return *this;
    }

    // Reference fields of type Ref<B> may point at this component.
    template <typename B> ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "not a base of the component type");
        _type->AddKind(typeid(B));
        return *this;
    }

private:
    template <typename Setter, typename Check>
    static ComponentType::FieldReader Reader(Setter setter, Check check) {
        using Traits = FieldSetterOf<T, Setter>;
        using Value = typename Traits::Value;
        using Codec = FieldCodec<Value>;
        return [setter, check](const AssetJson& json,
                               const FieldContext& context) -> ComponentType::FieldSetter {
            typename Codec::Compiled compiled = Codec::Compile(json, context);
            if constexpr (!std::is_same_v<Check, std::nullptr_t>) {
                static_assert(std::is_same_v<typename Codec::Compiled, Value>,
                              "checks take plain values only");
                std::string problem = check(compiled);
                if (!problem.empty()) {
                    context.Fail(problem);
                }
            }
            return
                [setter, compiled = std::move(compiled)](Component& component, const InstanceWiring& wiring) {
                    Traits::Apply(setter, static_cast<T&>(component), Codec::Materialise(compiled, wiring));
                };
        };
    }

    ComponentType* _type;
};

} // namespace engine
