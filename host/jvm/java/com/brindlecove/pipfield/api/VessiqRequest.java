package com.brindlecove.pipfield.api;

import com.glintpop.desktop.HostCalls;

/**
 * The host class the game calls, as the desktop's Java host. Every method keeps the argument
 * and result types of the host contract and forwards to the simulated host; its answers
 * come back later as messages from the host's answer thread.
 */
public final class VessiqRequest {
    /** Queries make an instance first. */
    public VessiqRequest() {}

    // Listeners: the objects the host answers to.
    public static void setCoinsChangeListener(String objectName) { HostCalls.none("setCoinsChangeListener", objectName); }
    public static void setVideoListener(String objectName) { HostCalls.none("setVideoListener", objectName); }
    public static void setRewardRecordCallback(String objectName) { HostCalls.none("setRewardRecordCallback", objectName); }

    // Start-up and login.
    public static void openGame() { HostCalls.none("openGame"); }
    public static void logoutWX() { HostCalls.none("logoutWX"); }

    // Videos.
    public static void playRewardedVideo(int type) { HostCalls.none("playRewardedVideo", type); }
    public static void showVideo(String objectName) { HostCalls.none("showVideo", objectName); }
    public static void initVideo(String objectName) { HostCalls.none("initVideo", objectName); }
    public static String isCarpPlayable() { return HostCalls.text("isCarpPlayable"); }
    public static void playVideoAdForCoins() { HostCalls.none("playVideoAdForCoins"); }

    // Wallet, tiers and records.
    public static String getNumber() { return HostCalls.text("getNumber"); }
    public static String getCoins() { return HostCalls.text("getCoins"); }
    public static void getTaskState(String objectName) { HostCalls.none("getTaskState", objectName); }
    public static boolean IsLow() { return HostCalls.bool("IsLow"); }
    public static int getFirstTxVideoCount() { return HostCalls.integer("getFirstTxVideoCount"); }
    public static String newTaskCompleted(String codeAndParameter) { return HostCalls.text("newTaskCompleted", codeAndParameter); }
    public static void getTaskReward(String request) { HostCalls.none("getTaskReward", request); }
    public static void wxtx(String request) { HostCalls.none("wxtx", request); }
    public static void getTxRecord(String objectName) { HostCalls.none("getTxRecord", objectName); }

    // Advertisements.
    public static void closeHbNativeAd() { HostCalls.none("closeHbNativeAd"); }
    public static void showHbNativeAd(String place) { HostCalls.none("showHbNativeAd", place); }
    public static void closeEvent() { HostCalls.none("closeEvent"); }
    public static void showCardAd(int kind) { HostCalls.none("showCardAd", kind); }
    public static void showRealTimeCard() { HostCalls.none("showRealTimeCard"); }
    public static String isHbAvailable() { return HostCalls.text("isHbAvailable"); }
    public static String getHbState() { return HostCalls.text("getHbState"); }

    // The install offer.
    public static String getAppInfo() { return HostCalls.text("getAppInfo"); }
    public static void onIconClicked() { HostCalls.none("onIconClicked"); }
    public static void startTargetApk() { HostCalls.none("startTargetApk"); }
    public static void getHB() { HostCalls.none("getHB"); }

    // Device and analytics.
    public static void Vibrate(String milliseconds) { HostCalls.none("Vibrate", milliseconds); }
    public static void customerEvent(String event) { HostCalls.none("customerEvent", event); }
    public static void levelStart(String level) { HostCalls.none("levelStart", level); }
    public static void levelComplete(String level) { HostCalls.none("levelComplete", level); }
    public static void errorEventWithSeverity(int severity, String message) { HostCalls.none("errorEventWithSeverity", severity, message); }
}
