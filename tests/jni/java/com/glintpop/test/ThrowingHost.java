package com.glintpop.test;

/** A host class whose queries throw; the rest of the contract is missing. */
public class ThrowingHost {
    public ThrowingHost() {}

    public static String getNumber() { throw new IllegalStateException("no wallet"); }
    public static boolean IsLow() { throw new IllegalStateException("no wallet"); }
    public static void playRewardedVideo(int type) { throw new IllegalStateException("no ads"); }
}
