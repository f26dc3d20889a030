package com.runesiege.mobile;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.RoundedCorner;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the native game (libmain.so) on its own thread, turns touches into
 * SDL's touch events, the back button into the Escape-like "AC_BACK" key the game handles itself, and the
 * activity's lifecycle into SDL's background and foreground events (the game pauses, silences and saves).
 * The game draws under the display's cut-outs too; the strips they and the rounded corners take off the
 * screen's edges are reported to the game, which keeps its HUD, sticks and menus inside the rest.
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
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        // After super.onCreate: libmain.so, which receives the report, is loaded by then.
        getWindow().getDecorView().setOnApplyWindowInsetsListener((View view, WindowInsets insets) -> {
            reportSafeInsets(insets);
            return view.onApplyWindowInsets(insets);
        });
    }

    /** The cut-outs' safe insets, widened where a rounded corner reaches further in. */
    private static void reportSafeInsets(WindowInsets insets) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                left = cutout.getSafeInsetLeft();
                top = cutout.getSafeInsetTop();
                right = cutout.getSafeInsetRight();
                bottom = cutout.getSafeInsetBottom();
            }
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.S) {
            // What sits in a corner's square stays clear of its arc when both edges give up 0.3 of the radius.
            int tl = cornerInset(insets, RoundedCorner.POSITION_TOP_LEFT);
            int tr = cornerInset(insets, RoundedCorner.POSITION_TOP_RIGHT);
            int bl = cornerInset(insets, RoundedCorner.POSITION_BOTTOM_LEFT);
            int br = cornerInset(insets, RoundedCorner.POSITION_BOTTOM_RIGHT);
            left = Math.max(left, Math.max(tl, bl));
            right = Math.max(right, Math.max(tr, br));
            top = Math.max(top, Math.max(tl, tr));
            bottom = Math.max(bottom, Math.max(bl, br));
        }
        nativeSafeInsets(left, top, right, bottom);
    }

    private static int cornerInset(WindowInsets insets, int position) {
        RoundedCorner corner = insets.getRoundedCorner(position);
        return corner == null ? 0 : (int) Math.ceil(corner.getRadius() * 0.3);
    }

    /** Hands the insets (pixels off each edge) to the game: app/AndroidSafeArea.cpp. */
    private static native void nativeSafeInsets(int left, int top, int right, int bottom);
}
