#pragma once
// Started with a standard stream closed, the first descriptor opened takes its number, and what
// the program or Qt writes to stderr lands in that file or connection. Started with stderr a pipe
// nobody reads, any warning would kill the program with SIGPIPE.

// Points every closed descriptor of 0, 1 and 2 at /dev/null and ignores SIGPIPE, so that a
// write to a stream nobody reads fails with EPIPE. The application object calls it as it is
// constructed, in static initialisation, whose order across units is not fixed: a descriptor that
// another unit's static constructor opened before it keeps the number it took. Where the system
// has no such descriptors or signal it does nothing.
void GuardStandardStreams();
