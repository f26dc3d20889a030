package com.runesiege.mobile;

/**
 * The host's compatibility class the game calls (its name is the bridge template's hostClass). The game makes
 * one object with the public constructor and calls showVideoAd, showFullVideoAd, showLog and
 * isNetworkReachable on it; the answers go back as messages to the game's entity "AndroidCustomAPI" through
 * nativeSendMessage, which the game registers. A rewarded video is answered exactly once: "OnReward" with the
 * flag it was given when the provider says it was earned, "OnFailure" otherwise.
 *
 * Plain Java on purpose (no Android classes): the desktop tests load this very class in a Java VM.
 */
public class HostCompat {
    /** The game entity that receives the host's messages. */
    public static final String RECEIVER = "AndroidCustomAPI";

    private static volatile AdProvider provider = new NoAdProvider();
    private static volatile NetworkProbe network = () -> true;

    /** Registered by the game's native library. */
    static native void nativeSendMessage(String target, String method, String argument);

    /** The provider that shows the videos; null goes back to none. */
    public static void setAdProvider(AdProvider p) {
        provider = p != null ? p : new NoAdProvider();
    }

    /** How the network is probed; null: always reachable. */
    public static void setNetworkProbe(NetworkProbe probe) {
        network = probe != null ? probe : () -> true;
    }

    public HostCompat() {}

    public void showVideoAd(final String flag) {
        final String answerFlag = flag != null ? flag : "";
        provider.showRewarded(answerFlag, new AdProvider.RewardListener() {
            private boolean answered;

            @Override
            public synchronized void onReward() {
                if (answered) return;
                answered = true;
                nativeSendMessage(RECEIVER, "OnReward", answerFlag);
            }

            @Override
            public synchronized void onFailure(String why) {
                if (answered) return;
                answered = true;
                nativeSendMessage(RECEIVER, "OnFailure", answerFlag);
            }
        });
    }

    public void showFullVideoAd(String flag) {
        provider.showFullScreen(flag != null ? flag : "");
    }

    public void showLog() {
        provider.showInterstitial();
    }

    public boolean isNetworkReachable() {
        return network.isReachable();
    }
}
