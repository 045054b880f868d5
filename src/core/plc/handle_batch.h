#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace velmora {

class LibPlcTag;

// Operations on several handles started together and then waited for together. libplctag sends
// the requests that are queued at the same moment in one packet (a multiple-service request), so
// a cycle of fifty tags costs about one round trip to the controller instead of fifty, and a tag
// that answers late or not at all delays nothing but the cycle's end and fails alone.
//
// Both run on the calling thread and return when every operation has ended or its time-out has
// passed; a worker thread asked to stop ends the wait early.

// One handle per attribute string, created without waiting (time-out 0) and then waited for:
// each entry is a handle (0 or more) or the status why there is none. A handle whose creation
// failed or did not end in time is destroyed.
QList<int32_t> createTogether(const LibPlcTag& lib, const QList<QByteArray>& attributes, int timeoutMs);

// Starts a read on each handle, then waits for all of them: each entry is the read's status. A
// handle busy with its automatic read is waited for instead: that read brings the data as well.
// A read still running at the time-out is aborted and gives PLCTAG_ERR_TIMEOUT.
QList<int32_t> readTogether(const LibPlcTag& lib, const QList<int32_t>& handles, int timeoutMs);

}  // namespace velmora
