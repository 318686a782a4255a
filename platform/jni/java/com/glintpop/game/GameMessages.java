package com.glintpop.game;

/**
 * The host's way into the game: a message to the scene object {@code objectName}, calling its
 * method {@code method} with one text. Any thread may call it; the game delivers the message
 * on its own thread at the start of its next frame, never inside the call.
 */
public final class GameMessages {
    private GameMessages() {}

    public static native void sendMessage(String objectName, String method, String text);
}
