#pragma once
// A session ending (SIGHUP), Ctrl+C in the starting terminal (SIGINT) or a plain kill (SIGTERM)
// ends the program the way closing its window does, rather than killing it by the signal.

#include <QObject>
#include <functional>

// From now on each of those signals calls `end` on the GUI thread, from the event loop (the
// signal handler itself only writes a byte to a pipe). SIGINT and SIGHUP stay ignored where the
// program was started with them ignored (nohup). `owner` must outlive the loop; the watching
// ends with it. Where the system has no such signals this does nothing.
void EndOnTerminationSignals(QObject& owner, std::function<void()> end);
