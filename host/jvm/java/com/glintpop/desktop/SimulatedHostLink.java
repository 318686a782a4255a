package com.glintpop.desktop;

import com.glintpop.game.GameMessages;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * The desktop host's two directions. Calls: every host method forwards, by its name and
 * arguments, into the simulated host the desktop program runs ({@link #call}). Answers: the
 * simulated host's messages are sent into the game from a thread of the host's own, as a
 * phone's advertising and payment SDKs do.
 */
public final class SimulatedHostLink {
    private SimulatedHostLink() {}

    private static final ExecutorService ANSWERS = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "vessiq-answers");
        thread.setDaemon(true);
        return thread;
    });

    /** Answers the simulated host's result: a String, an Integer, a Boolean or null. */
    static native Object call(String method, Object[] args);

    static String text(Object answer) {
        return answer == null ? null : answer.toString();
    }

    static int integer(Object answer) {
        return answer instanceof Integer ? (Integer) answer : 0;
    }

    static boolean bool(Object answer) {
        return Boolean.TRUE.equals(answer);
    }

    /** Queues a message for the answer thread. */
    static void deliver(String objectName, String method, String text) {
        ANSWERS.execute(() -> GameMessages.sendMessage(objectName, method, text));
    }

    /**
     * Waits until the answer thread has sent everything queued so far, so the game's frame
     * that follows sees the answers due in it, run after run.
     */
    static boolean settle() {
        try {
            ANSWERS.submit(() -> {}).get(5, TimeUnit.SECONDS);
            return true;
        } catch (Exception e) {
            return false;
        }
    }
}
