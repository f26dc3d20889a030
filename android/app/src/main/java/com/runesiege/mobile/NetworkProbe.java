package com.runesiege.mobile;

/** Whether the device can reach the network now (a video needs it). */
public interface NetworkProbe {
    boolean isReachable();
}
