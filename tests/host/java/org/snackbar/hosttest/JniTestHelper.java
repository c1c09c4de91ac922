// The two natives the bridge registers, and ways for the test to call them from a Java thread
// other than the engine's. Each helper waits for its thread, so the call has been made on return.
package org.snackbar.hosttest;

public final class JniTestHelper {
    public static native void exitGame();

    public static native void delayMessage(int n);

    public static void answerFromThread(int code) {
        onOtherThread(() -> delayMessage(code));
    }

    public static void exitFromThread() {
        onOtherThread(JniTestHelper::exitGame);
    }

    private static void onOtherThread(Runnable call) {
        Thread thread = new Thread(call, "host-ui");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }
}
