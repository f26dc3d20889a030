package com.runesiege.mobile;

/**
 * The advertising provider behind the host: whoever shows the videos. A store build plugs its provider in here
 * (see android/README.md); until then {@link NoAdProvider} answers that no video is available.
 */
public interface AdProvider {
    /** Told once how a rewarded video ended; later calls are ignored by the host. Any thread. */
    interface RewardListener {
        void onReward();

        void onFailure(String why);
    }

    /** Shows a rewarded video; the listener hears how it ended. */
    void showRewarded(String flag, RewardListener listener);

    /** Shows a full-screen video; nothing is earned. */
    void showFullScreen(String flag);

    /** Shows an interstitial advertisement; nothing is earned. */
    void showInterstitial();
}
