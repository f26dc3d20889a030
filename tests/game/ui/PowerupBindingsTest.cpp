// How a powerup is drawn in the menus and on the chest screen: its name in the current language, its
// description, its icon, and beside the description the tree it belongs to (hidden for a powerup of no tree).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "game/localization/LocalizationSystem.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/ui/PowerupDescription.h"
#include "game/ui/PowerupIcon.h"
#include "game/ui/PowerupProperties.h"
#include "game/ui/PowerupTreeUI.h"
#include "game/ui/PowerupWidget.h"

namespace corvid::UI {
namespace {

/// A powerup of the tests; its description can be made to fail.
class ShownPowerup : public PowerupSystem::Powerup {
public:
    bool failing = false;
    // The base class writes its text first, then the prefix is inserted at position 0, giving for
    // example "Damage <color=#FF8A4D>+2</color><br>Shots burn." The prefix exists only in this
    // override, so finding it in a label proves that the widget asked the powerup itself and did
    // not look up descriptionStringID. When failing is set, the throw comes before anything is
    // written to out.
    void DescriptionInto(std::string& out) const override {
        if (failing) throw std::runtime_error("no text");
        Powerup::DescriptionInto(out);
        out.insert(0, "Damage <color=#FF8A4D>+2</color><br>");
    }
    // The tests only draw powerups, so applying one does nothing.
    void Apply(rs::Entity&) override {}
};

class PowerupBindings : public ::testing::Test {
protected:
    PowerupBindings() {
        LocalizationSystem::InitFromText(
            "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n"
            "\"p_name\",\"Ember\",\"残り火\",\"余烬\",\"Brasa\"\n"
            "\"p_desc\",\"Shots burn.\",\"弾が燃える。\",\"子弹燃烧。\",\"Tiros queimam.\"\n");
        for (int i = 0; i < 5; ++i) {
            // All five powerups share the same two strings, so the address of the sprite is what
            // tells a test which one is on screen.
            members[i].icon = &sprites[i];
            members[i].nameStringID = "p_name";
            members[i].descriptionStringID = "p_desc";
        }
        tree.startingPowerup = &members[0];
        tree.leftPowerup = &members[1];
        tree.rightPowerup = &members[2];
        tree.finalPowerup = &members[3];
        // The other three powerups fill slots of the tree but do not point back to it; only
        // members[1] leads a widget to the tree.
        members[1].powerupTreeUIData = &tree;  // members[4] belongs to no tree

        rs::Entity* d = world.Create("Description");
        description = d->AddComponent<PowerupDescription>();
        // Each chained assignment fills the component's field and the fixture's own pointer, so
        // the tests can read the same widget directly.
        description->nameTMP = name = world.Create("Name", d)->AddComponent<rs::Text>();
        description->descriptionTMP = text = world.Create("Text", d)->AddComponent<rs::Text>();
        description->iconImage = icon = world.Create("Icon", d)->AddComponent<rs::Image>();
        treeEntity = world.Create("Tree", d);
        description->powerupTreeUI = treeUI = treeEntity->AddComponent<PowerupTreeUI>();
        // The order has to match the tree filled above (starting, left, right, final), because the
        // tests expect nodes[i] to show sprites[i].
        rs::Ref<PowerupIcon>* slots[] = {&treeUI->startingPowerup, &treeUI->leftPowerup, &treeUI->rightPowerup,
                                         &treeUI->finalPowerup};
        for (int i = 0; i < 4; ++i) {
            rs::Entity* e = world.Create("Node", treeEntity);
            nodes[i] = e->AddComponent<rs::Image>();
            auto* node = e->AddComponent<PowerupIcon>();
            node->iconImage = nodes[i];
            *slots[i] = node;
        }
    }
    ~PowerupBindings() override {
        // Table and language are both static. The first test switches to Japanese, and a later one
        // expects "Ember" without choosing a language, so English is put back too.
        LocalizationSystem::Reset();
        LocalizationSystem::language = LocalizationSystem::Language::English;
    }

    rs::testing::TestWorld world;
    rs::UiSprite sprites[5];
    ShownPowerup members[5];
    PowerupSystem::PowerupTreeUIData tree;
    PowerupDescription* description = nullptr;
    rs::Text *name = nullptr, *text = nullptr;
    rs::Image* icon = nullptr;
    rs::Entity* treeEntity = nullptr;
    PowerupTreeUI* treeUI = nullptr;
    rs::Image* nodes[4] = {};
};

TEST_F(PowerupBindings, TheDescriptionShowsNameTextIconAndTheTreeOfItsPowerup) {
    LocalizationSystem::language = LocalizationSystem::Language::Japanese;
    description->SetData(&members[1]);
    EXPECT_EQ(name->text, "残り火");
    EXPECT_EQ(text->text, "Damage <color=#FF8A4D>+2</color><br>弾が燃える。") << "the powerup's own description";
    EXPECT_EQ(icon->sprite, &sprites[1]);
    EXPECT_TRUE(treeEntity->activeSelf());
    EXPECT_EQ(treeUI->data(), &tree);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[i]->sprite, &sprites[i]) << "tree node " << i;

    // Coming right after a powerup with a tree, this proves that the tree is switched off again
    // and not merely left in its initial state.
    description->SetData(&members[4]);
    EXPECT_FALSE(treeEntity->activeSelf()) << "a powerup of no tree hides the tree";
    EXPECT_EQ(icon->sprite, &sprites[4]);

    description->SetData(nullptr);  // nothing to show: the widgets stay as they were
    EXPECT_EQ(icon->sprite, &sprites[4]);
    EXPECT_EQ(name->text, "残り火");
}

TEST_F(PowerupBindings, AFailingTextIsLoggedAndTheTreeStillFollows) {
    // Showing a powerup without a tree first hides the tree, so finding it active afterwards can
    // only be the work of the failing call.
    description->SetData(&members[4]);
    ASSERT_FALSE(treeEntity->activeSelf());
    members[1].failing = true;
    description->SetData(&members[1]);
    // The exception must not leave SetData. Its message goes to the error log, and the icon and
    // the tree are still brought up to date.
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "no text"));
    EXPECT_TRUE(treeEntity->activeSelf());
    EXPECT_EQ(icon->sprite, &sprites[1]);
}

TEST_F(PowerupBindings, TheChestWidgetFillsOnlyTheWidgetsItHas) {
    rs::Entity* e = world.Create("Widget");
    auto* widget = e->AddComponent<PowerupWidget>();
    widget->nameTMP = name;
    // Only the name label is set at this point, so the call has to skip the empty icon and
    // description fields instead of using them.
    widget->SetProperties(PowerupProperties(&members[2]));  // no icon, no description label
    EXPECT_EQ(name->text, "Ember");
    widget->icon = icon;
    widget->descriptionTMP = text;
    // A different powerup is used for the second call, so the icon checked next cannot be confused
    // with that of members[2].
    widget->SetProperties(PowerupProperties(&members[3]));
    EXPECT_EQ(icon->sprite, &sprites[3]);
    EXPECT_EQ(text->text, "Damage <color=#FF8A4D>+2</color><br>Shots burn.");
    widget->SetProperties(PowerupProperties(nullptr));
    EXPECT_EQ(icon->sprite, &sprites[3]) << "an empty chest leaves the widget as it was";
}

}  // namespace
}  // namespace corvid::UI
