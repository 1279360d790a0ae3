#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/SpriteLinks.h"
#include "engine/assets/TemplateCompiler.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boot/ComponentTypes.h"
#include "game/services/MeshRendererSortingLayer.h"

using engine::AssetJson;

namespace {

// A template with a renderer and the sorting component, read with the game's own component types, as the
// packer and the game read it.
AssetJson SortedLabel(AssetJson sortingFields) {
    sortingFields["type"] = "MeshRendererSortingLayer";
    return AssetJson{
        {"components", AssetJson::array({{{"type", "SpriteRenderer"}, {"OrderInLayer", 3}}, sortingFields})}};
}

class MeshRendererSortingLayerTest : public testing::Test {
protected:
    MeshRendererSortingLayerTest() { engine::ErrorReporter::SetStrict(true); }
    ~MeshRendererSortingLayerTest() override { engine::ErrorReporter::SetStrict(false); }

    engine::Template Compile(const AssetJson& root) {
        engine::TemplateCompiler compiler(ComponentTypes::Shared(), _links);
        return compiler.Compile("Label", "Test/Label.json", false, root);
    }
    engine::SpriteRenderer& Instantiate(const AssetJson& root) {
        engine::Template label = Compile(root);
        engine::GameObject* object = label.Instantiate(_engine.GetScene());
        return *object->GetComponent<engine::SpriteRenderer>();
    }

    engine::SpriteLinks _links;
    engine::Engine _engine;
};

// The fields are in place when the object is created, so the renderer is sorted before its first frame.
TEST_F(MeshRendererSortingLayerTest, SortsItsRendererWhenCreated) {
    engine::SpriteRenderer& renderer =
        Instantiate(SortedLabel({{"SortingLayer", "Foreground"}, {"OrderInLayer", 7}}));
    EXPECT_EQ(renderer.SortingLayer(), "Foreground");
    EXPECT_EQ(renderer.OrderInLayer(), 7);
}

TEST_F(MeshRendererSortingLayerTest, AnEmptyLayerKeepsTheRenderersLayerAndStillSetsTheOrder) {
    engine::SpriteRenderer& renderer = Instantiate(SortedLabel({{"SortingLayer", ""}, {"OrderInLayer", -2}}));
    EXPECT_EQ(renderer.SortingLayer(), "Default");
    EXPECT_EQ(renderer.OrderInLayer(), -2);
}

TEST_F(MeshRendererSortingLayerTest, AMisspelledLayerIsAPackingError) {
    try {
        Compile(SortedLabel({{"SortingLayer", "Forground"}}));
        FAIL() << "the template was accepted";
    } catch (const engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("no sorting layer named Forground"), std::string::npos)
            << error.what();
    }
}

// Without a renderer on its object it has nothing to sort and says so, instead of failing the frame.
TEST_F(MeshRendererSortingLayerTest, WithoutARendererItOnlyWarns) {
    engine::GameObject* object = _engine.GetScene().CreateObject("Bare");
    engine::Log::ClearRecent();
    EXPECT_NO_THROW(object->AddComponent<MeshRendererSortingLayer>());
    EXPECT_NE(engine::Log::Recent().find("Bare: no renderer to sort"), std::string::npos)
        << engine::Log::Recent();
}

} // namespace
