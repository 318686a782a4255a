package com.glintpop.test;

/** A host class that cannot be made without arguments. */
public class NoDefaultConstructor {
    public NoDefaultConstructor(int unused) {}
}
