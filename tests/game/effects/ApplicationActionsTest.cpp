// The two application actions buttons bind to: quitting and opening a web address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/effects/ExitGame.h"
#include "game/effects/OpenURL.h"

namespace corvid {
namespace {

TEST(ApplicationActions, ExitAsksTheApplicationToQuit) {
    rs::testing::TestWorld world;
    auto* exit = world.Create("QuitButton")->AddComponent<ExitGame>();
    // Checked beforehand, so that the request seen afterwards can only come from Exit.
    EXPECT_FALSE(world.runtime().quitRequested());
    exit->Exit();
    EXPECT_TRUE(world.runtime().quitRequested());
}

TEST(ApplicationActions, GoToURLOpensTheAddressInTheBrowser) {
    rs::testing::TestWorld world;
    std::vector<std::string> opened;
    // Takes the place of the browser: it records every address and reports success only for https
    // ones, so "nowhere" counts as a failed opening and must cause the single warning.
    rs::Platform::SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return url.starts_with("https://");
    });
    auto* link = world.Create("StoreButton")->AddComponent<OpenURL>();
    link->url = "https://example.org/runesiege";
    link->GoToURL();
    link->url = "nowhere";
    link->GoToURL();
    // The handler is set globally and captures the local vector by reference, so it must be taken
    // out before the test returns.
    rs::Platform::SetOpenURLHandler(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/runesiege", "nowhere"}));
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 1u) << world.log().Text();
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "could not open the address \"nowhere\""));
}

}  // namespace
}  // namespace corvid
