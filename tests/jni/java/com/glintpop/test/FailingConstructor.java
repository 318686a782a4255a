package com.glintpop.test;

/** A host class whose constructor throws. */
public class FailingConstructor {
    public FailingConstructor() { throw new UnsupportedOperationException("not here"); }
}
