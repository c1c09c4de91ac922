// Stands in for the host activity: records the calls the game makes. When answering, it sends each
// status code back from a thread of its own, as an activity's UI thread would.
package org.snackbar.hosttest;

public final class TestHost {
    private static final StringBuilder calls = new StringBuilder();
    private static boolean answering = false;

    public static synchronized void callBackPlayerStatus(int code) {
        calls.append("status ").append(code).append(';');
        if (answering) JniTestHelper.answerFromThread(code);
    }

    public static synchronized void vibrate(long ms) {
        calls.append("vibrate ").append(ms).append(';');
    }

    public static synchronized void cancelVibrate() {
        calls.append("cancelVibrate;");
    }

    public static synchronized void setAnswering(boolean on) {
        answering = on;
    }

    // What was called since the last take, in order.
    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }
}
