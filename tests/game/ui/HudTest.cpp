// The battle HUD's displays, each on a small fixture: the hearts, the points balance, the time left, an integer
// bar and the list of powerups taken.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/GameTimer.h"
#include "game/battle/PointsTracker.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtensions.h"
#include "game/powerups/Powerup.h"
#include "game/ui/HealthUI.h"
#include "game/ui/PointsUI.h"
#include "game/ui/PowerupIcon.h"
#include "game/ui/PowerupListUI.h"
#include "game/ui/TimerUI.h"
#include "game/ui/UIBar.h"

namespace corvid::UI {
namespace {

/// The names of the entity's active children, in order: "F" for a full heart, "E" for an empty one.
std::string ActiveChildren(const rs::Entity& parent) {
    std::string names;
    for (const rs::Entity* child : parent.children()) {
        if (child->activeSelf()) names += child->name();
    }
    return names;
}

/// A hearts display with two templates, drawn at twice their size so that the display's (1, 1, 1) shows.
class HealthUITest : public ::testing::Test {
protected:
    HealthUITest() {
        full = world.runtime().BeginTemplate("F");
        empty = world.runtime().BeginTemplate("E");
        full->transform().SetLocalScale({2, 2, 1});
        empty->transform().SetLocalScale({2, 2, 1});
        display = world.Create("Hearts");
        display->SetActive(false);
        ui = display->AddComponent<HealthUI>();
        ui->heartPrefab = full;
        ui->emptyHeartPrefab = empty;
        display->SetActive(true);
        world.Step();
    }
    void Show(int hp, int mhp) {
        ui->OnMaxHPChanged(mhp);
        ui->OnHpChanged(hp);
    }

    rs::testing::TestWorld world;
    rs::Entity* full = nullptr;
    rs::Entity* empty = nullptr;
    rs::Entity* display = nullptr;
    HealthUI* ui = nullptr;
};

TEST_F(HealthUITest, OneFullHeartPerHitPointThenOneEmptyHeartPerMissingPoint) {
    struct Case {
        int hp, mhp;
        const char* hearts;
    } cases[] = {
        {3, 5, "FFFEE"},   {2, 5, "FFEEE"},  // a hit from 3 of 5
        {0, 5, "EEEEE"},                     // dead: every heart empty
        {7, 5, "FFFFFFF"},                   // more hit points than the maximum: only the full hearts
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        Show(c.hp, c.mhp);
        EXPECT_EQ(ActiveChildren(*display), c.hearts) << c.hp << " of " << c.mhp << ", at once";
        world.Step();  // the hearts of the previous case stay hidden, kept for the next change
        EXPECT_EQ(ActiveChildren(*display), c.hearts) << c.hp << " of " << c.mhp << ", a frame later";
        EXPECT_EQ(ui->hearts.size(), std::string(c.hearts).size());
        for (const rs::Ref<rs::Entity>& heart : ui->hearts) {
            ASSERT_TRUE(heart);
            EXPECT_EQ(heart->parent(), display);
            EXPECT_EQ(heart->transform().localScale(), (rs::Vec3{1, 1, 1}));
        }
    }
}

TEST_F(HealthUITest, HitsAndHealsReuseTheHeartsAlreadyMade) {
    // Hearts come and go with every hit and heal of a battle: only a row longer than any before makes copies.
    Show(5, 5);
    const std::size_t made = display->children().size();
    for (int hp : {4, 1, 3, 0, 5, 2}) {
        Show(hp, 5);
        world.Step();
        EXPECT_EQ(display->children().size(), made) << hp << " of 5";
    }
    Show(6, 6);
    EXPECT_EQ(ActiveChildren(*display), "FFFFFF");
    EXPECT_GT(display->children().size(), made);
}

TEST_F(HealthUITest, StrayValuesDrawAtMostAHundredHeartsAndNeverOverflow) {
    struct Case {
        int hp, mhp;
        std::size_t full, empty;
    } cases[] = {
        {2000000000, 2000000000, 100, 0},
        {3, 2000000000, 3, 97},
        {-2147483647 - 1, 5, 0, 5},  // far below zero: mhp - hp would overflow
        {-3, -2147483647 - 1, 0, 0},
    };
    for (const Case& c : cases) {
        Show(c.hp, c.mhp);
        const std::string hearts = ActiveChildren(*display);
        EXPECT_EQ(static_cast<std::size_t>(std::count(hearts.begin(), hearts.end(), 'F')), c.full)
            << c.hp << " of " << c.mhp;
        EXPECT_EQ(static_cast<std::size_t>(std::count(hearts.begin(), hearts.end(), 'E')), c.empty)
            << c.hp << " of " << c.mhp;
        world.Step();
    }
}

TEST_F(HealthUITest, EachEventRedrawsWithTheOtherValueLastKnown) {
    EXPECT_EQ(ui->hp, 0);
    EXPECT_EQ(ui->mhp, 0);
    ui->OnMaxHPChanged(4);  // health not known yet: all empty
    EXPECT_EQ(ActiveChildren(*display), "EEEE");
    ui->OnHpChanged(4);
    EXPECT_EQ(ActiveChildren(*display), "FFFF");
    ui->OnMaxHPChanged(5);  // a raise of the maximum, before the heal arrives
    EXPECT_EQ(ActiveChildren(*display), "FFFFE");
}

TEST(PointsUI, ShowsTheBalanceAndFollowsEveryChangeUntilDestroyed) {
    rs::testing::TestWorld world;
    PointsTracker::SetPts(240);
    const std::size_t listenersBefore = PointsTracker::PointsChangedEvent.ListenerCount();
    rs::Entity* e = world.Create("Points");
    auto* label = e->AddComponent<rs::Text>();
    e->AddComponent<PointsUI>()->ptsTMP = label;
    world.Step();
    EXPECT_EQ(label->text, "240");

    PointsTracker::SetPts(1306);
    EXPECT_EQ(label->text, "1306");  // at once, not on a later frame
    PointsTracker::SetPts(-5);
    EXPECT_EQ(label->text, "-5");

    rs::Destroy(e);
    world.Step();
    EXPECT_EQ(PointsTracker::PointsChangedEvent.ListenerCount(), listenersBefore);
    PointsTracker::SetPts(0);
}

TEST(TimerUI, ShowsTheTimeLeftAsMinutesAndSeconds) {
    rs::testing::TestWorld world;
    auto* timer = world.Create("Systems")->AddComponent<GameTimer>();
    timer->timeLimit = 600;
    timer->Stop();  // the label shows what the timer holds
    rs::Entity* e = world.Create("Timer");
    auto* label = e->AddComponent<rs::Text>();
    e->AddComponent<TimerUI>()->TimerTMP = label;

    struct Case {
        float elapsed;
        const char* shown;
    } cases[] = {{0, "10:00"}, {45.5f, "09:14"}, {540.2f, "00:59"}, {599.5f, "00:00"}, {700, "00:00"}, {1, "09:59"}};
    for (const Case& c : cases) {
        timer->timer = c.elapsed;
        world.Step();
        EXPECT_EQ(label->text, c.shown) << c.elapsed << " s elapsed";
    }
}

TEST(UIBar, SetsTheValueAndTheMaximumOfItsSlider) {
    rs::testing::TestWorld world;
    rs::Entity* e = world.Create("XPBar");
    auto* slider = e->AddComponent<rs::Slider>();
    auto* bar = e->AddComponent<UIBar>();
    bar->slider = slider;

    bar->SetMax(15);
    bar->SetValue(6);
    EXPECT_FLOAT_EQ(slider->maxValue, 15);
    EXPECT_FLOAT_EQ(slider->value, 6);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 6.0f / 15);
    bar->SetValue(20);  // more than the maximum fills the bar
    EXPECT_FLOAT_EQ(slider->value, 15);
    bar->SetMax(25);  // the next level's cost: the value stays
    EXPECT_FLOAT_EQ(slider->value, 15);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
    bar->SetMax(10);  // a lower maximum brings the value down with it
    EXPECT_FLOAT_EQ(slider->value, 10);
}

/// A powerup that does nothing when taken, for posting the notification as the level-up screen does.
class InertPowerup : public PowerupSystem::Powerup {
public:
    int applied = 0;
    void Apply(rs::Entity&) override { ++applied; }
};

class PowerupListUITest : public ::testing::Test {
protected:
    PowerupListUITest() {
        iconTemplate = world.runtime().BeginTemplate("Icon");
        iconTemplate->transform().SetLocalScale({3, 3, 1});
        rs::Entity* picture = world.runtime().BeginTemplate("Picture", iconTemplate);
        auto* image = picture->AddComponent<rs::Image>();
        iconTemplate->AddComponent<PowerupIcon>()->iconImage = image;
        list = world.Create("Powerups");
        list->SetActive(false);
        list->AddComponent<PowerupListUI>()->powerupIconPrefab = iconTemplate;
        list->SetActive(true);
        player = world.Create("Player");
        world.Step();
        sprite.source = {0, 0, 8, 8};
        burn.icon = &sprite;
    }
    ~PowerupListUITest() override { NotificationCenter::instance().Clean(); }
    /// The icons shown, in the order of the list.
    std::vector<rs::Entity*> Shown() const {
        std::vector<rs::Entity*> shown;
        for (rs::Entity* icon : list->children()) {
            if (icon->activeSelf()) shown.push_back(icon);
        }
        return shown;
    }
    PowerupIcon* IconAt(std::size_t i) const { return Shown().at(i)->GetComponent<PowerupIcon>(); }

    rs::testing::TestWorld world;
    rs::Entity* iconTemplate = nullptr;
    rs::Entity* list = nullptr;
    rs::Entity* player = nullptr;
    rs::UiSprite sprite;
    InertPowerup burn;
};

TEST_F(PowerupListUITest, EveryPowerupTakenAddsItsIconInOrderRepeatsIncluded) {
    InertPowerup other;
    burn.isRepeatable = true;
    burn.ApplyAndNotify(*player);
    other.ApplyAndNotify(*player);
    burn.ApplyAndNotify(*player);
    EXPECT_EQ(burn.applied, 2);
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(IconAt(0)->data(), &burn);
    EXPECT_EQ(IconAt(1)->data(), &other);
    EXPECT_EQ(IconAt(2)->data(), &burn);
    for (const rs::Entity* icon : Shown()) {
        EXPECT_EQ(icon->transform().localScale(), (rs::Vec3{1, 1, 1}));
    }
    // The two icons of the repeatable powerup are alike: the same picture.
    EXPECT_EQ(Shown()[0]->children()[0]->GetComponent<rs::Image>()->sprite, &sprite);
    EXPECT_EQ(Shown()[2]->children()[0]->GetComponent<rs::Image>()->sprite, &sprite);
}

TEST_F(PowerupListUITest, IconsPastThePreparedOnesAreMadeAndStayInOrder) {
    // A night's powerups take the icons made ahead of time; only the ones past them make entities.
    const std::size_t prepared = list->children().size();
    EXPECT_EQ(prepared, PowerupListUI::kPreparedIcons);
    InertPowerup last;
    burn.isRepeatable = true;
    for (std::size_t i = 0; i < prepared; ++i) burn.ApplyAndNotify(*player);
    EXPECT_EQ(list->children().size(), prepared);
    last.ApplyAndNotify(*player);
    ASSERT_EQ(Shown().size(), prepared + 1);
    EXPECT_EQ(IconAt(prepared - 1)->data(), &burn);
    EXPECT_EQ(IconAt(prepared)->data(), &last);
    EXPECT_EQ(Shown().back()->transform().localScale(), (rs::Vec3{1, 1, 1}));
}

TEST_F(PowerupListUITest, ASenderThatIsNoPowerupGetsAnEmptyIconAndADestroyedListStopsListening) {
    const std::size_t observers =
        NotificationCenter::instance().ObserverCount(PowerupSystem::Powerup::AppliedNotifcation);
    PostNotification(player, PowerupSystem::Powerup::AppliedNotifcation);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(IconAt(0)->data(), nullptr);

    rs::Destroy(list);
    world.Step();
    EXPECT_EQ(NotificationCenter::instance().ObserverCount(PowerupSystem::Powerup::AppliedNotifcation), observers - 1);
    burn.ApplyAndNotify(*player);  // nothing left to add an icon to
    EXPECT_EQ(burn.applied, 1);
}

}  // namespace
}  // namespace corvid::UI
