// The source that the test programs' shared precompiled header is made with.
