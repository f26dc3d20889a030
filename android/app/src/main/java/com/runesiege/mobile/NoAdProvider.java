package com.runesiege.mobile;

/** The provider of a build without advertising: every rewarded video fails at once, nothing is shown. */
public final class NoAdProvider implements AdProvider {
    @Override
    public void showRewarded(String flag, RewardListener listener) {
        listener.onFailure("no video available");
    }

    @Override
    public void showFullScreen(String flag) {}

    @Override
    public void showInterstitial() {}
}
