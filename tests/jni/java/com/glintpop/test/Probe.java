package com.glintpop.test;

import com.glintpop.game.GameMessages;

/** A host class for the bridge's tests: one method per argument and result kind, and faults. */
public class Probe {
    public Probe() {}

    public static int made;

    public static String echo(String text) { return text; }
    public static int codePoints(String text) { return text.codePointCount(0, text.length()); }
    public static int units(String text) { return text.length(); }
    public static String describe(int number, String text) { return number + ":" + text; }
    public static int twice(int number) { return 2 * number; }
    public static Integer boxed(int number) { return number; }
    public static Integer noInteger() { return null; }
    public static boolean isPositive(int number) { return number > 0; }
    public static Boolean boxedFlag(String text) { return Boolean.valueOf(text.isEmpty()); }
    public static String noText() { return null; }
    public static void nothing() {}
    public static Object something() { return new Object(); }
    public String notStatic() { return "instance"; }
    public static String fail(String why) { throw new IllegalStateException(why); }
    public static String emojiAndNul() { return "a\uD83D\uDE00\u0000\u4E2D"; }
    public static String lonely() { return "x\uD800y"; }

    /** Sends the message from a thread of its own, and waits until it is sent. */
    public static void sendBack(String object, String method, String text) throws InterruptedException {
        Thread thread = new Thread(() -> GameMessages.sendMessage(object, method, text), "probe-sender");
        thread.start();
        thread.join();
    }

    /**
     * Starts `threads` threads at once; thread t sends `each` messages to object "T" + t with
     * the texts "<t>:<n>:" followed by a filler of the same length every time.
     */
    public static void sendFromThreads(int threads, int each) throws InterruptedException {
        Thread[] started = new Thread[threads];
        java.util.concurrent.CountDownLatch go = new java.util.concurrent.CountDownLatch(1);
        for (int t = 0; t < threads; ++t) {
            final int id = t;
            started[t] = new Thread(() -> {
                try { go.await(); } catch (InterruptedException e) { return; }
                for (int n = 0; n < each; ++n) {
                    GameMessages.sendMessage("T" + id, "count", id + ":" + n + ":" + "\u661F".repeat(64));
                }
            });
            started[t].start();
        }
        go.countDown();
        for (Thread thread : started) thread.join();
    }
}
