package com.runesiege.mobile;

import android.content.Context;
import android.net.ConnectivityManager;
import android.net.NetworkCapabilities;
import android.os.Build;

/** The device's connectivity, as the system reports it. */
final class AndroidNetworkProbe implements NetworkProbe {
    private final ConnectivityManager connectivity;

    AndroidNetworkProbe(Context context) {
        connectivity = (ConnectivityManager) context.getSystemService(Context.CONNECTIVITY_SERVICE);
    }

    @Override
    public boolean isReachable() {
        if (connectivity == null) return true;  // cannot tell: let the provider decide
        if (Build.VERSION.SDK_INT >= 23) {
            NetworkCapabilities caps = connectivity.getNetworkCapabilities(connectivity.getActiveNetwork());
            return caps != null && caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET);
        }
        android.net.NetworkInfo info = connectivity.getActiveNetworkInfo();
        return info != null && info.isConnected();
    }
}
