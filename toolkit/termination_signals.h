#pragma once
// A session ending (SIGHUP), Ctrl+C in the starting terminal (SIGINT) or a plain kill (SIGTERM)
// ends the program the way closing its window does, rather than killing it by the signal, from
// the first moment the program's own code runs: a signal during start-up waits for the loop.

#include <QObject>
#include <functional>

// From now on each of those signals is caught and kept until EndOnTerminationSignals hands it
// on (the handler itself only writes a byte to a pipe). SIGINT and SIGHUP stay ignored where
// the program was started with them ignored (nohup). Called once, before any other code of the
// program runs, as no one has changed those signals yet. Where the system has no such signals
// this does nothing.
void CatchTerminationSignals() noexcept;

// From now on each caught signal, those caught before included, calls `end` on the GUI thread,
// from the event loop. `owner` must outlive the loop; the watching ends with it. Throws
// Exception when the signals could not be caught, such as with no descriptor left for the pipe:
//   "cannot catch termination signals: Too many open files"
void EndOnTerminationSignals(QObject& owner, std::function<void()> end);
