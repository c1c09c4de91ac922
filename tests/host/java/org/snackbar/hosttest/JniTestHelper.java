// The two natives the bridge registers, and ways for the test to call them from a Java thread
// other than the engine's. Each one-call helper waits for its thread, so the call has been made
// on return; startCalling() keeps a thread calling until stopCalling().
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

    private static Thread caller;
    private static volatile boolean calling;
    private static volatile long calls;

    // A thread calls delayMessage(code) over and over, as fast as it can.
    public static synchronized void startCalling(int code) {
        stopCalling();
        calls = 0;
        calling = true;
        caller = new Thread(() -> {
            while (calling) {
                delayMessage(code);
                calls++;
            }
        }, "host-busy");
        caller.start();
    }

    public static long callsSoFar() {
        return calls;
    }

    // Stops the calling thread and returns how many calls it made.
    public static synchronized long stopCalling() {
        calling = false;
        if (caller != null) {
            try {
                caller.join();
            } catch (InterruptedException e) {
                throw new IllegalStateException(e);
            }
            caller = null;
        }
        return calls;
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
