package com.runesiege.test;

import java.util.ArrayList;
import java.util.List;

/**
 * A host for the game's JNI bridge tests: it answers a rewarded video the way the test asks (a reward from
 * another thread, a failure, a late answer, no answer, or garbage), and records every call it gets.
 */
public class ScriptedHost {
    /** How the next videos are answered: reward, twice, failure, late, silent, garbage, refuse or offline. */
    public static String mode = "reward";
    /** Every call the game made, as "method(argument)". */
    public static final List<String> calls = new ArrayList<>();
    private static String lateFlag;

    static native void nativeSendMessage(String target, String method, String argument);

    public ScriptedHost() {
        if (mode.equals("refuse")) throw new IllegalStateException("no advertising provider");
    }

    public void showVideoAd(String flag) throws InterruptedException {
        calls.add("showVideoAd(" + flag + ")");
        switch (mode) {
            case "reward":
                // Providers call back on threads of their own.
                Thread answer = new Thread(() -> nativeSendMessage("AndroidCustomAPI", "OnReward", flag));
                answer.start();
                answer.join();
                break;
            case "twice":
                nativeSendMessage("AndroidCustomAPI", "OnReward", flag);
                nativeSendMessage("AndroidCustomAPI", "OnReward", flag);
                break;
            case "failure":
                nativeSendMessage("AndroidCustomAPI", "OnFailure", flag);
                break;
            case "late":
                lateFlag = flag;
                break;
            case "garbage":
                nativeSendMessage("AndroidCustomAPI", "OnReward", null);
                nativeSendMessage(null, null, null);
                nativeSendMessage("AndroidCustomAPI", "Explode", flag);
                nativeSendMessage("AndroidCustomAPI", "OnReward", flag + "\u0001");
                nativeSendMessage("AndroidCustomAPI", "OnReward", "Free");
                nativeSendMessage("SomebodyElse", "OnReward", flag);
                break;
            default:
                break;
        }
    }

    public void showFullVideoAd(String flag) {
        calls.add("showFullVideoAd(" + flag + ")");
    }

    public void showLog() {
        calls.add("showLog()");
    }

    public boolean isNetworkReachable() {
        return !mode.equals("offline");
    }

    /** Sends the answer held back by the "late" mode. */
    public static void answerLate() {
        if (lateFlag != null) nativeSendMessage("AndroidCustomAPI", "OnReward", lateFlag);
    }

    /** The calls so far, one per line. */
    public static String callLog() {
        return String.join("\n", calls);
    }
}
