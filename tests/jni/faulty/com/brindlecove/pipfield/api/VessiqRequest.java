package com.brindlecove.pipfield.api;

/**
 * A broken host: the listeners, the start, the vibration and the queries throw; every other
 * method of the contract is missing. The game must play on as if the host never answered.
 */
public final class VessiqRequest {
    public VessiqRequest() {}

    public static void setCoinsChangeListener(String objectName) { throw new IllegalStateException("no wallet"); }
    public static void setVideoListener(String objectName) { throw new IllegalStateException("no videos"); }
    public static void openGame() { throw new RuntimeException("not ready"); }
    public static void Vibrate(String milliseconds) { throw new SecurityException("no vibration permission"); }
    public static String getNumber() { throw new ArithmeticException("no balance"); }
    public static boolean IsLow() { throw new NullPointerException(); }
    public static void playRewardedVideo(int type) { throw new IllegalStateException("no ad loaded"); }
}
