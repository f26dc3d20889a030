package com.runesiege.mobile;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the native game (libmain.so) on its own thread, turns touches into
 * SDL's touch events, the back button into the Escape-like "AC_BACK" key the game handles itself, and the
 * activity's lifecycle into SDL's background and foreground events (the game pauses, silences and saves).
 */
public class RunesiegeActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        HostCompat.setNetworkProbe(new AndroidNetworkProbe(getApplicationContext()));
        // The advertising provider of a store build is set here: HostCompat.setAdProvider(...).
        super.onCreate(savedInstanceState);
    }
}
