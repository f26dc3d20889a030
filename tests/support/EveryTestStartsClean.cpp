// Every test starts from the same state of what the game keeps in static fields and a test may leave changed:
// the language (the tables start in English), the global pause switch (off, as a new battle's pause
// controller sets it) and the system's languages (none, so a first start picks the game's own default). Tests
// that need something else set it themselves; without this, the tests that read English texts or fire guns
// would depend on which tests ran before them in the same process.
#include <gtest/gtest.h>

#include "app/Product.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "game/core/PauseController.h"
#include "game/localization/LocalizationSystem.h"

namespace {

class EveryTestStartsClean final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        corvid::UI::LocalizationSystem::language = corvid::UI::LocalizationSystem::Language::English;
        corvid::Core::PauseController::isPaused = false;
        rs::Platform::SetPreferredLanguagesSource([] { return std::vector<std::string>{}; });
    }
};

const bool kInstalled = [] {
    // The tests run as the game does: the app names the platform's data folder.
    rs::DataFolder::SetApplicationName(app::kProductName);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EveryTestStartsClean);
    return true;
}();

}  // namespace
