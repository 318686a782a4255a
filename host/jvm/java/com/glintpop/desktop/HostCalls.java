package com.glintpop.desktop;

/** The host class's forwarding, by the result type each host method declares. */
public final class HostCalls {
    private HostCalls() {}

    public static void none(String method, Object... args) { SimulatedHostLink.call(method, args); }

    public static String text(String method, Object... args) { return SimulatedHostLink.text(SimulatedHostLink.call(method, args)); }

    public static int integer(String method, Object... args) { return SimulatedHostLink.integer(SimulatedHostLink.call(method, args)); }

    public static boolean bool(String method, Object... args) { return SimulatedHostLink.bool(SimulatedHostLink.call(method, args)); }
}
