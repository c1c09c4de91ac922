// A host whose every method throws, as a broken activity might.
package org.snackbar.hosttest;

public final class ThrowingHost {
    public static void callBackPlayerStatus(int code) {
        throw new IllegalStateException("status " + code);
    }

    public static void vibrate(long ms) {
        throw new IllegalStateException("vibrate " + ms);
    }

    public static void cancelVibrate() {
        throw new IllegalStateException("cancelVibrate");
    }
}
